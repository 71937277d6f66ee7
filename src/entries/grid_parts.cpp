/*
 * Measures sample texts in the grid's own font to set column widths, never below the design width,
 * and uses an event filter to run an action when a grid without rows paints.
 */
#include "entries/grid_parts.h"

#include "platform/forms/db_grid.h"
#include "platform/table/number_text.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace {

class EmptyPaintWatcher : public QObject {
public:
    EmptyPaintWatcher(TDBGrid* grid, std::function<void()> action)
        : QObject(grid), m_grid(grid), m_action(std::move(action))
    {
        // A Qt item view draws its rows on the viewport, so that widget's paint events are the
        // ones to watch.
        grid->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_grid->model()->rowCount() == 0)
            m_action();
        // False lets the event go on, so the grid still paints itself.
        return false;
    }

private:
    TDBGrid* m_grid; // the owner
    std::function<void()> m_action;
};

} // namespace

void WhenPaintedEmpty(TDBGrid* grid, std::function<void()> action)
{
    // The grid, as QObject parent, deletes the watcher.
    new EmptyPaintWatcher(grid, std::move(action));
}

namespace {

constexpr int kCellMargins = 8; // the text starts 2 pixels in; room on both sides

int cellWidth(const TDBGrid* grid, const QString& widest)
{
    return grid->fontMetrics().horizontalAdvance(widest) + kCellMargins;
}

} // namespace

int DateColumnWidth(const TDBGrid* grid, int designWidth)
{
    return std::max(designWidth, cellWidth(grid, QStringLiteral("00/00/0000")));
}

int AmountColumnWidth(const TDBGrid* grid, int designWidth)
{
    return std::max(designWidth, cellWidth(grid, FormatFloat(QStringLiteral("###,###,##0.00"), -88888888.88)));
}
