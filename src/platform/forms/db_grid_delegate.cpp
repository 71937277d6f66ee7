/*
 * Paints each cell the standard way, then calls the callback, so that whatever it draws lies on
 * top.
 */
#include "platform/forms/db_grid_delegate.h"

DBGridDelegate::DBGridDelegate(AfterPaint afterPaint, QObject* parent)
    : QStyledItemDelegate(parent), m_afterPaint(std::move(afterPaint))
{}

void DBGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    m_afterPaint(painter, option, index);
}
