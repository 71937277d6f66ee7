/*
 * Turns a table's current view into the rows a report run reads. Snapshot resolves the requested
 * names to one list of distinct fields, has the table make a reader over that list, and wraps the
 * reader in TableRows. Two index vectors then translate the report's own text and number columns
 * into the reader's columns.
 */
#include "platform/report/table_report_data.h"

#include "platform/table/table.h"

#include <vector>

namespace {

// The view's columns seen as the report's text and number columns.
class TableRows : public ReportRows {
public:
    TableRows(std::shared_ptr<const RowsReader> rows, std::vector<int> textColumns, std::vector<int> numberColumns)
        : m_rows(std::move(rows)), m_textColumns(std::move(textColumns)), m_numberColumns(std::move(numberColumns))
    {}

    int Count() const override { return m_rows->RowCount(); }
    QString Text(int row, int column) const override
    {
        return m_rows->DisplayText(row, m_textColumns[static_cast<size_t>(column)]);
    }
    double Number(int row, int column) const override
    {
        return m_rows->AsFloat(row, m_numberColumns[static_cast<size_t>(column)]);
    }

private:
    // Shared ownership: the reader lives as long as the rows handed to the run, even after
    // Snapshot has returned.
    std::shared_ptr<const RowsReader> m_rows;
    std::vector<int> m_textColumns;
    std::vector<int> m_numberColumns;
};

// The snapshot column of `field`, adding the field when it is new: a field
// both shown and summed is read once.
int columnOf(TTable* table, const QString& field, QList<TField*>& fields)
{
    TField* wanted = table->FieldByName(field);
    // Compared by pointer, so names that resolve to the same TField share a column. Text fields A,
    // B with number fields B, C give the list A, B, C, text columns 0, 1 and number columns 1, 2.
    const qsizetype index = fields.indexOf(wanted);
    if (index >= 0)
        return static_cast<int>(index);
    fields.append(wanted);
    return static_cast<int>(fields.size() - 1);
}

} // namespace

std::shared_ptr<const ReportRows> TableReportData::Snapshot(const QStringList& textFields,
                                                            const QStringList& numberFields)
{
    QList<TField*> fields;
    std::vector<int> textColumns;
    for (const QString& field : textFields)
        textColumns.push_back(columnOf(m_table, field, fields));
    std::vector<int> numberColumns;
    for (const QString& field : numberFields)
        numberColumns.push_back(columnOf(m_table, field, fields));

    m_table->First();
    // The list must be complete here, since the column numbers worked out above are positions in
    // it.
    std::shared_ptr<const RowsReader> rows = m_table->ReadRows(fields);
    m_table->Last();
    return std::make_shared<const TableRows>(std::move(rows), std::move(textColumns), std::move(numberColumns));
}
