/*
 * Draws the grid's vertical header and marks the section whose number equals the table's RecNo(),
 * with a shape chosen by the table's state. The table is asked for again at each painted section,
 * so a new data source needs no notice here, but a move or a change of state shows only after a
 * repaint.
 */
#include "platform/forms/db_grid_indicator.h"

#include "platform/table/table.h"

#include <QPainter>
#include <QPolygon>

DBGridIndicator::DBGridIndicator(std::function<TTable*()> table, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), m_table(std::move(table))
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

// A fixed width: the base class would measure sections to find one.
QSize DBGridIndicator::sizeHint() const
{
    return {kWidth, defaultSectionSize()};
}

void DBGridIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const TTable* table = m_table();
    // Sections and RecNo() both count from 0, so they compare directly.
    if (!table || logicalIndex != table->RecNo())
        return;
    painter->save();
    // Keeps the thin lines of these small shapes sharp.
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor ink = palette().color(QPalette::ButtonText);
    painter->setPen(ink);
    painter->setBrush(ink);
    const QPoint c = rect.center();
    switch (table->State()) {
    case TDataSetState::dsEdit: // I-beam
        painter->drawLine(c.x(), c.y() - 4, c.x(), c.y() + 4);
        painter->drawLine(c.x() - 2, c.y() - 4, c.x() + 2, c.y() - 4);
        painter->drawLine(c.x() - 2, c.y() + 4, c.x() + 2, c.y() + 4);
        break;
    case TDataSetState::dsInsert: // asterisk
        painter->drawLine(c.x() - 3, c.y(), c.x() + 3, c.y());
        painter->drawLine(c.x(), c.y() - 3, c.x(), c.y() + 3);
        painter->drawLine(c.x() - 2, c.y() - 2, c.x() + 2, c.y() + 2);
        painter->drawLine(c.x() - 2, c.y() + 2, c.x() + 2, c.y() - 2);
        break;
    default: // triangle pointing at the row
        // Around a centre of (6, 8) the corners are (4, 4), (8, 8) and (4, 12).
        painter->drawPolygon(
            QPolygon({QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)}));
        break;
    }
    painter->restore();
}
