/*
 * Finds a column's field by name on each call, so no field pointer outlives a table that was
 * closed or exchanged.
 */
#include "platform/forms/db_grid_column.h"

#include "platform/table/table.h"

TColumn::TColumn(QString fieldName, QString title, int width)
    : m_fieldName(std::move(fieldName)), m_title(std::move(title)), m_width(width)
{}

TField* TColumn::Field(const TTable* table) const
{
    return table && table->Active() ? table->FindField(m_fieldName) : nullptr;
}

QString TColumn::Title() const
{
    return m_title.isEmpty() ? m_fieldName : m_title;
}
