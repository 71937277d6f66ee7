/*
 * Serves cells by row position straight from the open table and holds no values itself, only the
 * columns and a row count. Reload() takes that count anew inside a model reset, so whoever changes
 * the table has to see that it is called. A closed table or a missing source gives 0 rows, while
 * the columns stay.
 */
#include "platform/forms/db_grid_model.h"

#include "platform/table/data_source.h"

DBGridModel::DBGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void DBGridModel::SetDataSource(TDataSource* source)
{
    m_source = source;
    Reload();
}

TTable* DBGridModel::Table() const
{
    TTable* table = m_source ? m_source->DataSet() : nullptr;
    return table && table->Active() ? table : nullptr;
}

void DBGridModel::AddColumn(TColumn column)
{
    // First and last are the same position, the one after the last column: with 3 columns there,
    // the new one is 3.
    beginInsertColumns({}, int(m_columns.size()), int(m_columns.size()));
    m_columns.push_back(std::move(column));
    endInsertColumns();
}

void DBGridModel::Reload()
{
    beginResetModel();
    const TTable* table = Table();
    m_rows = table ? table->RowCount() : 0;
    endResetModel();
}

int DBGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    TTable* table = Table();
    // m_rows may be older than the table, so the live count decides.
    if (!table || index.row() >= table->RowCount())
        return {};
    const TField* field = m_columns[size_t(index.column())].Field(table);
    if (!field)
        return {};
    // Answered before the row is read: alignment belongs to the field, and costs neither a row
    // read nor a count in m_cellsRead.
    if (role == Qt::TextAlignmentRole)
        return int(field->Alignment()); // item views read an int
    ++m_cellsRead;
    const TTable::RowScope row(*table, index.row());
    return field->DisplayText();
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].Title();
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
