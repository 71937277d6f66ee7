/*
 * Shows the statement's lines in a table whose rows are ticked with the space bar and whose cells
 * are edited in place. SetLines has to come first, since the column widths are worked out from the
 * model's titles and the ticks are passed on to it. CancelEdit and CommitEdit let other code end
 * an open edit, dropping or keeping what was typed.
 */
#include "statement_window/statement_grid.h"

#include "statement_window/statement_lines_model.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace {

// The history's box takes no more than an entry stores, as the entries
// window's history box.
class HistoryDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class picks the editor from the value's type; the limit applies only when that
        // gives a line edit.
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* box = qobject_cast<QLineEdit*>(editor))
            box->setMaxLength(StatementLinesModel::HistorySize());
        return editor;
    }
};

} // namespace

StatementGrid::StatementGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    // The view does not take ownership of a column's delegate; having the grid as parent is what
    // deletes it.
    setItemDelegateForColumn(StatementLinesModel::HistoryColumn, new HistoryDelegate(this));
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(false);
}

void StatementGrid::SetLines(StatementLinesModel* lines)
{
    m_lines = lines;
    setModel(lines);
    // Needs both steps above: the titles are read through m_lines, and the header has no sections
    // to size until the model is set.
    sizeColumns();
}

// Widths for the longest value each column shows, whatever the desktop's
// font: a date, an amount of hundreds of millions, a document of the
// field's size; the history takes what is left (it stretches).
void StatementGrid::sizeColumns()
{
    const QFontMetrics metrics = fontMetrics();
    const int pad = 2 * metrics.averageCharWidth() + 8;
    const auto width = [&](const QString& sample) { return metrics.horizontalAdvance(sample) + pad; };
    QHeaderView* header = horizontalHeader();
    const auto fit = [&](int column, const QString& sample) {
        const QString title = m_lines->headerData(column, Qt::Horizontal).toString();
        const int titleWidth = header->fontMetrics().horizontalAdvance(title) + pad;
        // The wider of value and title wins: with a pad of 22, a sample of 70 and a title of 90
        // give 112. The tick column has no sample, so its title decides.
        setColumnWidth(column, std::max(width(sample), titleWidth));
    };
    fit(StatementLinesModel::TickColumn, QString());
    fit(StatementLinesModel::DateColumn, QStringLiteral("00/00/0000"));
    fit(StatementLinesModel::DocumentColumn, QStringLiteral("00000000"));
    fit(StatementLinesModel::InColumn, QStringLiteral("000.000.000,00"));
    fit(StatementLinesModel::OutColumn, QStringLiteral("000.000.000,00"));
    fit(StatementLinesModel::StateColumn, LineStateText(LineState::PossibleDuplicate));
    setColumnWidth(StatementLinesModel::HistoryColumn, width(QString(40, u'M')));
    // The call for the whole header comes first, as it would overwrite the history column's own
    // mode.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(StatementLinesModel::HistoryColumn, QHeaderView::Stretch);
}

void StatementGrid::CancelEdit()
{
    // With no editor open on the current cell there is nothing to close, and the call does
    // nothing.
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void StatementGrid::CommitEdit()
{
    if (QWidget* editor = indexWidget(currentIndex())) {
        // The text goes to the model before the editor is closed, since closing alone would lose
        // it. NoHint keeps the edit from moving on to another cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void StatementGrid::keyPressEvent(QKeyEvent* event)
{
    // Space is caught before the base class, where AnyKeyPressed would make it open an editor.
    // While a cell is being edited, or with a modifier held, the key keeps its usual meaning.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && !Editing() && m_lines) {
        QModelIndexList rows = selectionModel()->selectedRows();
        if (rows.isEmpty() && currentIndex().isValid())
            rows << currentIndex();
        // The selected rows go in a single call, so with rows 2, 3 and 5 selected the model
        // receives three indexes together; with no row selected, the current cell stands for its
        // row.
        m_lines->ToggleTicks(rows);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
