/*
 * Shows the rows of a data source's table in a read-only grid whose current row mirrors the
 * table's cursor. Signals of the data source only set flags and queue one sync(), which reloads
 * the model, follows the cursor and repaints. Clicks and movement keys go the other way: they move
 * the table through moveTable(), and the selection is then taken from the table, not from the
 * view. Column widths are worked out here from the stored width, the field or the title, and one
 * flexible column can give way when room is short. Cells can be painted by a handler, whose errors
 * are held until the paint is over.
 */
#include "platform/forms/db_grid.h"

#include "platform/forms/application.h"
#include "platform/forms/db_grid_delegate.h"
#include "platform/forms/db_grid_indicator.h"
#include "platform/forms/db_grid_model.h"
#include "platform/forms/readable_colour.h"
#include "platform/forms/handlers.h"
#include "platform/table/data_source.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

#include <algorithm>

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent), m_model(new DBGridModel(this))
{
    setModel(m_model);
    // Both the row markers and the delegate call back into the grid, so they use whatever table is
    // set at that moment and need no notice when the data source changes.
    setVerticalHeader(new DBGridIndicator([this] { return table(); }, this));
    setItemDelegate(new DBGridDelegate([this](QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) { drawColumnCell(painter, option, index); },
                                       this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::ClickFocus); // not a tab stop
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logicalIndex, int, int newSize) { columnResized(logicalIndex, newSize); });
    // Must come after setVerticalHeader(): the row height is a setting of the header object, and a
    // header put in later would not have it.
    applyRowHeights();
}

TDBGrid::~TDBGrid() = default;

TTable* TDBGrid::table() const
{
    return m_model->Table();
}

TDataSource* TDBGrid::DataSource() const
{
    return m_source;
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    // The old source's connections go first, or its changes would keep marking a grid that shows
    // another table.
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    m_model->SetDataSource(source);
    if (source) {
        // Changes only note what to do; the work waits for the event loop.
        const auto layout = [this] {
            m_layoutStale = true;
            scheduleSync();
        };
        const auto moved = [this] {
            m_moved = true;
            scheduleSync();
        };
        m_connections = {
            connect(source, &TDataSource::layoutChanged, this, layout),
            connect(source, &TDataSource::recordMoved, this, moved),
            connect(source, &TDataSource::dataChanged, this, [this] { scheduleSync(); }),
            connect(source, &TDataSource::stateChanged, this, [this] { scheduleSync(); }),
            connect(source, &QObject::destroyed, this, layout),
        };
    }
    // The flags are set for a null source as well, so the same sync() that fills the grid also
    // empties it: without a table followCursor() clears the selection.
    m_layoutStale = true;
    m_moved = true;
    scheduleSync();
}

TColumn& TDBGrid::AddColumn(const QString& fieldName, const QString& title, int width)
{
    m_model->AddColumn(TColumn(fieldName, title, width));
    applyColumnWidths();
    return m_model->Columns().back();
}

int TDBGrid::ColumnCount() const
{
    return int(m_model->Columns().size());
}

// The index is not checked here; it must lie between 0 and ColumnCount() - 1.
TColumn& TDBGrid::Column(int index)
{
    return m_model->Columns()[size_t(index)];
}

// Title height and title width are both measured in this font, and the title width is the lower
// limit of default and flexible widths, so both are worked out again.
void TDBGrid::SetTitleFont(const QFont& font)
{
    horizontalHeader()->setFont(font);
    applyRowHeights();
    applyColumnWidths();
}

// The colour as designed where it reads on the theme's title background,
// else the nearest one of its hue that does.
void TDBGrid::SetTitleColor(const QColor& color)
{
    QPalette palette = horizontalHeader()->palette();
    palette.setColor(QPalette::ButtonText, ReadableOn(color, palette.color(QPalette::Button)));
    horizontalHeader()->setPalette(palette);
}

qint64 TDBGrid::CellsRead() const
{
    return m_model->CellsRead();
}

void TDBGrid::scheduleSync()
{
    // One queued call serves however many changes arrive before it runs: a loop over 1000 rows
    // ends in a single sync(). The flags keep what the changes asked for in the meantime.
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(
        this, [this] { sync(); }, Qt::QueuedConnection);
}

// Brings the grid up to date with the table: the rows, the current row, and
// a repaint.
void TDBGrid::sync()
{
    // Each flag is cleared before its work is done, so a change arriving during the work sets it
    // again and queues another run instead of being lost. After a direct call from moveTable(), a
    // call still in the queue finds the flags clear and only repaints.
    m_queued = false;
    if (m_layoutStale) {
        m_layoutStale = false;
        // Row numbers from before a reload say nothing about the new rows, so the current row is
        // always looked up again.
        m_moved = true;
        m_model->Reload(); // forgets the column widths
        applyColumnWidths();
    }
    if (m_moved) {
        m_moved = false;
        followCursor();
    }
    viewport()->update();
    verticalHeader()->viewport()->update();
}

// Makes the table's record the selected row and scrolls to it. The current column is kept, or
// column 0 is taken when there was none (-1). With no table, or a record number outside the
// model's rows, nothing stays selected.
void TDBGrid::followCursor()
{
    const TTable* t = table();
    const int row = t ? t->RecNo() : -1;
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex current = m_model->index(row, qMax(0, currentIndex().column()));
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(current);
}

// An index that is no column, such as -1, switches the shrinking off.
void TDBGrid::SetFlexColumn(int index)
{
    m_flexColumn = index;
    applyColumnWidths();
}

// A stored width of 0 or more wins; a negative one means the default. The flexible column only
// ever shrinks, and never below its title. With widths 100, 250 and 120 and room for 400, the
// excess is 70 and a flexible middle column gets 180; if its title needs 200 it gets 200, and the
// columns stay 20 too wide.
void TDBGrid::applyColumnWidths()
{
    QList<int> widths;
    int total = 0;
    for (int i = 0; i < ColumnCount(); ++i) {
        const TColumn& column = Column(i);
        widths << (column.Width() >= 0 ? column.Width() : defaultWidth(column));
        total += widths.last();
    }
    if (m_flexColumn >= 0 && m_flexColumn < ColumnCount()) {
        const int excess = total - roomForColumns();
        if (excess > 0) {
            int& flex = widths[m_flexColumn];
            flex = std::max(titleWidth(Column(m_flexColumn)), flex - excess);
        }
    }
    // setColumnWidth() makes the header report a resize. The flag keeps columnResized() from
    // storing these computed widths as if the user had dragged them, which would freeze defaults
    // and the flexible column at their present size.
    m_applyingWidths = true;
    for (int i = 0; i < ColumnCount(); ++i)
        setColumnWidth(i, widths[i]);
    m_applyingWidths = false;
}

// The width the columns have between the row markers and a vertical scroll
// bar, which is counted whether it shows or not: rows come and go.
int TDBGrid::roomForColumns() const
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return width() - 2 * frameWidth() - verticalHeader()->sizeHint().width() - scrollBar;
}

int TDBGrid::titleWidth(const TColumn& column) const
{
    return horizontalHeader()->fontMetrics().horizontalAdvance(column.Title()) + 4;
}

void TDBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Only the flexible column depends on the grid's width; without one there is nothing to work
    // out again.
    if (m_flexColumn >= 0)
        applyColumnWidths();
}

// The field's display width in characters of the cell font, or the title's
// width when that is more.
int TDBGrid::defaultWidth(const TColumn& column) const
{
    const TField* field = column.Field(table());
    // A column without a field counts as 10 characters. With a zero 7 pixels wide that gives 10 *
    // 7 + 4 = 74, and a title needing 90 raises it to 90.
    const int characters = field ? field->DisplayWidth() : 10;
    const int cells = characters * fontMetrics().horizontalAdvance(u'0') + 4;
    return qMax(cells, titleWidth(column));
}

void TDBGrid::applyRowHeights()
{
    // The minimum is lowered first so that it cannot hold rows above the height the font asks for.
    // A font 16 pixels high gives rows of 20.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setFixedHeight(horizontalHeader()->fontMetrics().height() + 6);
}

// A width the user drags stays with the column.
void TDBGrid::columnResized(int logicalIndex, int newSize)
{
    if (!m_applyingWidths && logicalIndex >= 0 && logicalIndex < ColumnCount())
        Column(logicalIndex).SetWidth(newSize);
}

// Runs the cell handler with a canvas in the cell's own font and colours. The model can still have
// rows the table has lost, until the next sync(), so the row is checked against the table. While
// an error waits to be shown no handler runs, so one failing handler does not queue an error for
// each cell.
void TDBGrid::drawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    TTable* t = table();
    if (!m_onDrawColumnCell || !t || index.row() >= t->RowCount() || m_drawError)
        return;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    TCanvas canvas(painter, option.font,
                   option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text),
                   option.palette.color(group, selected ? QPalette::Highlight : QPalette::Base));
    TGridDrawState state;
    if (selected)
        state |= gdSelected;
    if (option.state & QStyle::State_HasFocus)
        state |= gdFocused;
    // The save and restore keep the handler's clipping, pens and brushes from reaching the cells
    // painted next.
    painter->save();
    painter->setClipRect(option.rect);
    // The canvas lives only for this call, so the pointer is valid just while the handler runs; it
    // is cleared after a failure too.
    m_canvas = &canvas;
    try {
        const TTable::RowScope row(*t, index.row());
        m_onDrawColumnCell(option.rect, index.column(), Column(index.column()), state);
    } catch (...) {
        // No message box inside a paint: it shows once the paint is over.
        m_drawError = std::current_exception();
        QTimer::singleShot(0, this, [this] {
            const std::exception_ptr error = std::exchange(m_drawError, nullptr);
            Application->ShowException(error);
        });
    }
    m_canvas = nullptr;
    painter->restore();
}

// Runs one move of the table. An error goes to the move-error handler when one is set, otherwise
// the move runs through RunHandler().
void TDBGrid::moveTable(const std::function<void(TTable&)>& move)
{
    if (TTable* t = table()) {
        if (m_onMoveError) {
            try {
                move(*t);
            } catch (...) {
                m_onMoveError(std::current_exception());
            }
        } else {
            RunHandler([&] { move(*t); });
        }
    }
    sync(); // the selection follows at once, not a turn later
}

void TDBGrid::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A control of this window that keeps the focus (its text does not
    // convert) stops the click, as it stopped the focus.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && focus->window() == window())
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    // Only the column matters here: NoUpdate leaves the selection alone, and followCursor() keeps
    // the current column when it goes to the table's new row.
    if (currentIndex().column() != index.column())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    moveTable([&](TTable& t) { t.MoveTo(index.row()); });
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept(); // read-only: nothing to open
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    // A page is one row less than fits, so a row of the old page stays in view: 200 pixels with
    // rows of 20 give 9. The inner qMax prevents a division by zero, the outer one makes a very
    // low grid still move by a row.
    const int page = qMax(1, viewport()->height() / qMax(1, verticalHeader()->defaultSectionSize()) - 1);
    switch (event->key()) {
    case Qt::Key_Up:
        moveTable([](TTable& t) { t.Prior(); });
        break;
    case Qt::Key_Down:
        moveTable([](TTable& t) { t.Next(); });
        break;
    case Qt::Key_PageUp:
        // The target stops at the first row: from record 4 with a page of 9 it is 0, not -5.
        moveTable([page](TTable& t) { t.MoveTo(qMax(0, t.RecNo() - page)); });
        break;
    case Qt::Key_PageDown:
        moveTable([page](TTable& t) { t.MoveTo(qMin(t.RecordCount() - 1, t.RecNo() + page)); });
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!ctrl) {
            QTableView::keyPressEvent(event); // first or last column
            return;
        }
        moveTable([&](TTable& t) { event->key() == Qt::Key_Home ? t.First() : t.Last(); });
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        QTableView::keyPressEvent(event); // another column of the same row
        return;
    default:
        // Other keys are left unaccepted, so they travel on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
}

void TDBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // Row heights and default widths are measured in the grid's font, so a new font makes both out
    // of date.
    if (event->type() == QEvent::FontChange) {
        applyRowHeights();
        applyColumnWidths();
    }
}
