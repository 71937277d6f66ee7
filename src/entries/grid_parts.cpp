#include "entries/grid_parts.h"

#include "platform/forms/db_grid.h"
#include "platform/table/money.h"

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

// The widest amount a user can type, its digits written with the font's
// widest digit: a proportional font may give the digits different widths.
int AmountColumnWidth(const TDBGrid* grid, int designWidth)
{
    QString widest = Money::FromCents(-kMoneyLimitCents).Format(QStringLiteral("###,###,##0.00"));
    const QFontMetrics metrics = grid->fontMetrics();
    QChar widestDigit = u'0';
    for (QChar digit = u'1'; digit <= u'9'; digit = QChar(digit.unicode() + 1)) {
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widestDigit))
            widestDigit = digit;
    }
    for (QChar& c : widest) {
        if (c.isDigit())
            c = widestDigit;
    }
    return std::max(designWidth, cellWidth(grid, widest));
}
