/*
 * Serves the found entries to the grid from a shared, read-only rows reader. SetRows swaps the
 * whole result at once, and Clear is the same swap with no reader, which the model shows as zero
 * rows. After that the grid pulls each cell through data, which reads it from the reader on demand
 * and keeps no copy.
 */
#include "find/found_entries_model.h"

#include "platform/errors/errors.h"

namespace {

// The order must match FieldNames and the header titles; kColumns, being last, is their count.
enum Column { kNumber, kDate, kHistory, kDocument, kIn, kOut, kColumns };

} // namespace

const QStringList& FoundEntriesModel::FieldNames()
{
    static const QStringList names{QStringLiteral("Nlancto"), QStringLiteral("Data"),      QStringLiteral("Historico"),
                                   QStringLiteral("Docto"),   QStringLiteral("VrEntrada"), QStringLiteral("VrSaida")};
    return names;
}

FoundEntriesModel::FoundEntriesModel(QObject* parent) : QAbstractTableModel(parent) {}

void FoundEntriesModel::SetRows(std::shared_ptr<const RowsReader> rows)
{
    // The swap stands between the two reset calls so that views drop their old indexes and
    // selection with the old rows.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void FoundEntriesModel::Clear()
{
    SetRows(nullptr);
}

// The caller must pass a row below rowCount: neither the row nor the reader is checked here.
int FoundEntriesModel::EntryNumber(int row) const
{
    return int(m_rows->AsFloat(row, kNumber));
}

int FoundEntriesModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() || !m_rows ? 0 : m_rows->RowCount();
}

int FoundEntriesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant FoundEntriesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_rows)
        return {};
    const bool number = index.column() == kNumber || index.column() == kIn || index.column() == kOut;
    // Answered before any text is fetched, so alignment costs no read.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    // The whole history under the pointer, where the column cuts it.
    const bool whole = role == Qt::ToolTipRole && index.column() == kHistory;
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && !whole)
        return {};
    try {
        return m_rows->DisplayText(index.row(), index.column());
    } catch (const Exception&) {
        return {}; // the file failed under the read: the grid shows the cell empty
    }
}

QVariant FoundEntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    static const char* const titles[] = {"N. lançamento", "Data", "Histórico", "Documento", "Entrada", "Saída"};
    return QString::fromUtf8(titles[section]);
}
