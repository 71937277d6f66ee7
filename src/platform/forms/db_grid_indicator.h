#pragma once
// The narrow column at the left of a data grid that marks the current row:
// a triangle while the row is browsed, an I-beam while it is edited, an
// asterisk for a new row. It is the view's vertical header, so it scrolls
// with the rows and costs nothing per row that is not on screen.

#include <QHeaderView>

#include <functional>

class TTable;

class DBGridIndicator : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int kWidth = 12; // pixels

    // `table` gives the open table whose current row is marked, or nullptr.
    DBGridIndicator(std::function<TTable*()> table, QWidget* parent);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    std::function<TTable*()> m_table;
};
