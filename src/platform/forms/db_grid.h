#pragma once
// A read-only grid over the rows of a data source's table, one column per
// field given, the current row marked at the left and selected.
//
// - Rows are read by position, only those on screen (db_grid_model.h): a
//   table of a million rows scrolls like one of ten.
// - Values show in their display form; numbers sit to the right. Columns
//   have a title (default: the field name) and a width (default: from the
//   field's display width). Title font and colour are settable.
// - A click on a row makes it the current row: a move of the table, which
//   first ends a pending edit (a modified row is posted). When a control of
//   the window keeps the focus because its text does not convert, the click
//   does nothing. Up, Down, Page Up, Page Down, Ctrl+Home and Ctrl+End move
//   the table too. The grid is not a tab stop. What a move raises (an edit
//   refused when it is posted) goes to the move-error event, or to the
//   application's error display when there is none; the table stays where
//   it was, its edit pending.
// - The grid follows the table: the current row is selected and scrolled
//   into view after every move, and the grid repaints after every change,
//   from the next turn of the event loop.
// - Cell-draw event: after the grid has drawn a cell, the event runs with the
//   cell's rectangle, the column's position and the column, and the cell's
//   state; during the call the table's fields hold that row's values (the
//   cursor does not move: Bof, Eof and RecNo stay the table's own) and
//   Canvas() is the cell's painter with the font colour and brush the grid
//   chose for it. What the event raises is shown once the paint is over.

#include "platform/forms/db_grid_canvas.h"
#include "platform/forms/db_grid_column.h"

#include <QFlags>
#include <QPointer>
#include <QTableView>

#include <exception>
#include <functional>

class DBGridModel;
class TDataSource;
class TTable;

enum TGridDrawStateFlag {
    gdSelected = 0x1, // the cell is in the current (selected) row
    gdFocused = 0x2,  // the cell is the grid's current cell and the grid has the focus
};
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

class TDBGrid : public QTableView {
    Q_OBJECT

public:
    using DrawColumnCellEvent =
        std::function<void(const QRect& rect, int dataCol, TColumn& column, TGridDrawState state)>;
    using MoveErrorEvent = std::function<void(std::exception_ptr error)>;

    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);

    // Adds a column at the right; width -1: from the field's display width.
    TColumn& AddColumn(const QString& fieldName, const QString& title = QString(), int width = -1);
    int ColumnCount() const;
    TColumn& Column(int index);
    // The column that gives up width when the columns would not all fit:
    // it narrows, down to its title, until the last column ends inside the
    // grid with room for the vertical scroll bar, so that no column but
    // this one is cut at the grid's right edge. -1 (the default): none.
    void SetFlexColumn(int index);

    void SetTitleFont(const QFont& font);
    void SetTitleColor(const QColor& color);

    void SetOnDrawColumnCell(DrawColumnCellEvent handler) { m_onDrawColumnCell = std::move(handler); }
    // The window's own display of what a move of the table raises.
    void SetOnMoveError(MoveErrorEvent handler) { m_onMoveError = std::move(handler); }
    // The cell's drawing surface, during the cell-draw event only (nullptr
    // otherwise).
    TCanvas* Canvas() const { return m_canvas; }

    // The cells read from the table since the grid was made.
    qint64 CellsRead() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TTable* table() const;
    void scheduleSync();
    void sync();
    void followCursor();
    void applyColumnWidths();
    int defaultWidth(const TColumn& column) const;
    int titleWidth(const TColumn& column) const;
    int roomForColumns() const;
    void applyRowHeights();
    void columnResized(int logicalIndex, int newSize);
    void drawColumnCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    void moveTable(const std::function<void(TTable&)>& move);

    DBGridModel* m_model;                         // owned as a child
    QPointer<TDataSource> m_source;               // not owned
    QList<QMetaObject::Connection> m_connections; // to m_source's signals
    DrawColumnCellEvent m_onDrawColumnCell;
    MoveErrorEvent m_onMoveError;   // empty: the application's error display
    TCanvas* m_canvas = nullptr;    // during the cell-draw event
    std::exception_ptr m_drawError; // raised by the event, shown after the paint
    bool m_queued = false;          // a sync is due from the event loop
    bool m_layoutStale = true;      // the rows changed: reload the model
    bool m_moved = true;            // the current row changed: select and show it
    bool m_applyingWidths = false;  // column widths are being set by the grid itself
    int m_flexColumn = -1;          // the column that narrows so the others fit, or -1
};
