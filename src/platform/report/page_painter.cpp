/*
 * Turns placed items into painter calls in list order, so later items cover earlier ones. Boxes
 * are multiplied into layout units while the painter is scaled down by the same factor: the two
 * cancel out on paper, and fonts keep their layout size. A text is drawn in the first form that
 * applies, lines, then narrowing, then a plain line, then clipping, so an earlier setting
 * overrides a later one.
 */
#include "platform/report/page_painter.h"

#include "platform/report/report_layout.h"
#include "platform/report/report_units.h"
#include "platform/report/text_lines.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QRectF inUnits(const QRectF& mm)
{
    return QRectF(mm.x() * kLayoutUnitsPerMm, mm.y() * kLayoutUnitsPerMm, mm.width() * kLayoutUnitsPerMm,
                  mm.height() * kLayoutUnitsPerMm);
}

} // namespace

void PaintPageItems(QPainter& painter, const ReportLayout& layout, const std::vector<PageItem>& items)
{
    painter.save();
    // Fonts are sized in layout units: paint in them.
    painter.scale(1.0 / kLayoutUnitsPerMm, 1.0 / kLayoutUnitsPerMm);
    // Font and ascent carry over between texts, so a run in one font sets them once.
    int currentFont = -1;
    double ascent = 0;
    for (const PageItem& item : items) {
        const QRectF box = inUnits(item.box);
        switch (item.kind) {
        case PageItem::Kind::Fill:
            painter.fillRect(box, item.color);
            break;
        case PageItem::Kind::Shape: {
            // A pen straddles its path, half on each side: a 10 x 6 box with a pen of 2 draws an 8
            // x 4 path, whose outer edge is 10 x 6 again.
            const double penWidth = item.penWidth * kLayoutUnitsPerMm;
            QPen pen(item.penColor, penWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(item.color);
            // The outline lies inside the shape's box.
            painter.drawRect(box.adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2));
            break;
        }
        case PageItem::Kind::Text: {
            if (item.font != currentFont) {
                painter.setFont(layout.Font(item.font));
                currentFont = item.font;
                ascent = QFontMetricsF(painter.font()).ascent();
            }
            painter.setPen(item.color);
            if (item.lineHeight > 0) {
                DrawLines(painter, layout.Font(item.font), item.text, box.topLeft(), box.width(),
                          item.lineHeight * kLayoutUnitsPerMm);
                break;
            }
            if (item.scale != 1) {
                painter.save();
                // The origin moves to the text's left end on the baseline before scaling, so the
                // text narrows towards its left edge and keeps its height.
                painter.translate(box.left(), box.top() + ascent);
                painter.scale(item.scale, 1);
                painter.drawText(QPointF(0, 0), item.text);
                painter.restore();
                break;
            }
            if (!item.clip) {
                painter.drawText(QPointF(box.left(), box.top() + ascent), item.text);
                break;
            }
            painter.save();
            // Only whole lines show: a line the box's height cuts through
            // would leave the tops of its letters.
            QRectF shown = box;
            if (item.wrap) {
                // With lines of 10, a box 25 high shows 20. A box 7 high still shows its one line,
                // cut at 7.
                const double line = QFontMetricsF(painter.font()).lineSpacing();
                shown.setHeight(std::min(box.height(), std::max(1.0, std::floor(box.height() / line)) * line));
            }
            painter.setClipRect(shown, Qt::IntersectClip);
            int flags = Qt::AlignLeft | Qt::AlignTop;
            if (item.wrap)
                flags |= Qt::TextWordWrap;
            // Laid out in the full box; the clip alone hides the last partial line.
            painter.drawText(box, flags, item.text);
            painter.restore();
            break;
        }
        }
    }
    painter.restore();
}
