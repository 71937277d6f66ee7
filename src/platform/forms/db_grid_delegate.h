#pragma once
// Paints the cells of a data grid: the usual drawing first, then the
// grid's cell-draw event for that cell.

#include <QStyledItemDelegate>

#include <functional>

class DBGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using AfterPaint = std::function<void(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)>;

    DBGridDelegate(AfterPaint afterPaint, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    AfterPaint m_afterPaint; // the grid's cell-draw event
};
