#pragma once
// The list of a statement's lines in the import window: a table view over
// StatementLinesModel, kept to what the keyboard needs.
//
// - Space ticks or unticks the selected lines (the current one when none is
//   selected), wherever the cursor is in the row; a click on the box does
//   the same for its line.
// - The history is changed in its cell: F2, a double click, or typing on
//   it opens the box, cut to the entries' history length; Enter keeps what
//   was typed, Esc (CancelEdit) gives the text it had back.
// - The columns have fixed widths from the font and the rows one height, so
//   the view never measures a line it does not show: 100,000 lines scroll
//   as 10 do.

#include <QTableView>

class StatementLinesModel;

class StatementGrid final : public QTableView {
    Q_OBJECT

public:
    explicit StatementGrid(QWidget* parent = nullptr);

    void SetLines(StatementLinesModel* lines);
    // Whether a history is being changed in its cell.
    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    // Closes the history's box, giving the text it had back.
    void CancelEdit();
    // Closes the history's box, keeping what was typed.
    void CommitEdit();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void sizeColumns();

    StatementLinesModel* m_lines = nullptr;
};
