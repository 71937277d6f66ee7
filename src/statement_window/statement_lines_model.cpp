/*
 * Holds the statement by value and makes each cell's text, box and colour from it when the view
 * asks. SetStatement replaces the whole of it under a model reset; after that, ticks change
 * through setData or ToggleTicks and histories through setData alone. Both ways pass the test in
 * Tickable, so a line already imported can be neither ticked nor reworded. TicksChanged goes out
 * after the stored lines are up to date, so a listener can compute afresh from GetStatement.
 */
#include "statement_window/statement_lines_model.h"

#include "data/table_layouts.h"
#include "platform/table/stored_text.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <vector>

namespace {

// Searches the layout's fields one by one for the stored name, which must be among them: the
// result is dereferenced without a further test where asserts are compiled out.
const FieldLayout& entriesField(const QString& name)
{
    const QList<FieldLayout>& fields = MovtosTable().fields;
    const auto found =
        std::find_if(fields.begin(), fields.end(), [&](const FieldLayout& field) { return field.stored.name == name; });
    Q_ASSERT(found != fields.end());
    return *found;
}

} // namespace

QString AmountText(Money amount)
{
    // Looked up at the first call and kept, as the view asks for amounts cell by cell.
    static const QString format = entriesField(QStringLiteral("VrEntrada")).displayFormat;
    return amount.Format(format);
}

QString LineStateText(LineState state)
{
    switch (state) {
    case LineState::New:
        return QStringLiteral("novo");
    case LineState::AlreadyImported:
        return QStringLiteral("já importado");
    case LineState::PossibleDuplicate:
        return QStringLiteral("possível duplicata");
    }
    // Reached only by a value outside the enumerators above; with no default in the switch, a
    // compiler can warn when a state has no words.
    return {};
}

StatementLinesModel::StatementLinesModel(QObject* parent) : QAbstractTableModel(parent) {}

int StatementLinesModel::HistorySize()
{
    static const int size = entriesField(QStringLiteral("Historico")).stored.size;
    return size;
}

void StatementLinesModel::SetStatement(Statement statement)
{
    // The view forgets its selection and current cell on a reset, so the number of lines may
    // change freely between these two calls.
    beginResetModel();
    m_statement = std::move(statement);
    endResetModel();
    emit TicksChanged();
}

// `row` must be the index of a line: it is not checked here, so callers test the model index
// first.
bool StatementLinesModel::Tickable(int row) const
{
    return m_statement.lines[size_t(row)].state != LineState::AlreadyImported;
}

void StatementLinesModel::ToggleTicks(const QModelIndexList& rows)
{
    // A whole statement may be selected: one pass, one change told.
    std::vector<int> tickable;
    tickable.reserve(size_t(rows.size()));
    for (const QModelIndex& index : rows)
        if (index.isValid() && Tickable(index.row()))
            tickable.push_back(index.row());
    // With no tickable line there is no change to tell, and front() and the range below need at
    // least one row.
    if (tickable.empty())
        return;
    // The first tickable line in the order given decides for all. With rows 4 (ticked), 7 (already
    // imported) and 2 (unticked), 7 is left out, 4 decides, and both 4 and 2 end unticked.
    const bool tick = !m_statement.lines[size_t(tickable.front())].ticked;
    for (const int row : tickable)
        m_statement.lines[size_t(row)].ticked = tick;
    // The rows need not come sorted, while dataChanged takes the top cell first: rows 4 and 2 are
    // told as 2 to 4. Unchanged rows in between are merely drawn again.
    const auto [first, last] = std::minmax_element(tickable.begin(), tickable.end());
    emit dataChanged(index(*first, TickColumn), index(*last, TickColumn), {Qt::CheckStateRole});
    emit TicksChanged();
}

int StatementLinesModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and no cell has rows beneath it.
    return parent.isValid() ? 0 : int(m_statement.lines.size());
}

int StatementLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant StatementLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const StatementLine& line = m_statement.lines[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return displayText(line, index.column());
    case Qt::ToolTipRole:
        // A history wider than its column shows whole under the pointer.
        return index.column() == HistoryColumn ? QVariant(line.history) : QVariant();
    case Qt::CheckStateRole:
        // No value at all, unlike Qt::Unchecked, makes the view draw no box.
        if (index.column() != TickColumn || line.state == LineState::AlreadyImported)
            return {};
        return line.ticked ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (index.column() == InColumn || index.column() == OutColumn)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ForegroundRole:
        // A line that never goes in again reads as the desktop shows what
        // cannot be used.
        if (line.state == LineState::AlreadyImported)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

QVariant StatementLinesModel::displayText(const StatementLine& line, int column) const
{
    switch (column) {
    case DateColumn:
        return line.date.toString(QStringLiteral("dd/MM/yyyy"));
    case HistoryColumn:
        return line.history;
    case DocumentColumn:
        return line.document;
    case InColumn:
        // The sign picks the column and the minus is dropped: -1234.50 leaves this one empty and
        // shows 1.234,50 in the next. A zero amount leaves both empty.
        return line.amount > Money() ? AmountText(line.amount) : QString();
    case OutColumn:
        return line.amount < Money() ? AmountText(-line.amount) : QString();
    case StateColumn:
        return LineStateText(line.state);
    default:
        return {};
    }
}

bool StatementLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || !Tickable(index.row()))
        return false;
    if (index.column() == TickColumn && role == Qt::CheckStateRole) {
        m_statement.lines[size_t(index.row())].ticked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit TicksChanged();
        return true;
    }
    if (index.column() == HistoryColumn && role == Qt::EditRole) {
        // Cut before it is kept, so the cell shows at once the text that the statement holds. No
        // tick changes here, hence no TicksChanged.
        m_statement.lines[size_t(index.row())].history = StoredText(value.toString(), HistorySize());
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    return false;
}

Qt::ItemFlags StatementLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The same test as in setData, so the view offers no box or editor where the change would be
    // refused.
    if (Tickable(index.row())) {
        if (index.column() == TickColumn)
            flags |= Qt::ItemIsUserCheckable;
        if (index.column() == HistoryColumn)
            flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant StatementLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case TickColumn:
        return QStringLiteral("Importar");
    case DateColumn:
        return QStringLiteral("Data");
    case HistoryColumn:
        return QStringLiteral("Histórico");
    case DocumentColumn:
        return QStringLiteral("Documento");
    case InColumn:
        return QStringLiteral("Entrada");
    case OutColumn:
        return QStringLiteral("Saída");
    case StateColumn:
        return QStringLiteral("Situação");
    default:
        return {};
    }
}
