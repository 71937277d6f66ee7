/*
 * Turns one built page into a flat list of items, later ones painted over earlier ones. For each
 * band print, PlacePage measures the band's growth, sets its box and walks its elements: shapes
 * are placed directly, multi-line stretched texts go through placeLines, other texts through
 * placeText. A PaperCover lives as long as the page and is told of shapes, fills and ink in the
 * order they are emitted. Its answers on later fills depend on that order, so emitting an item and
 * recording it must stay together.
 */
#include "platform/report/page_items.h"

#include "platform/report/paper_cover.h"
#include "platform/report/report_layout.h"
#include "platform/report/report_page.h"
#include "platform/report/report_rows.h"
#include "platform/report/text_lines.h"

#include <algorithm>

namespace {

PageItem fill(const QRectF& box, const QColor& color, const QString& name)
{
    PageItem item;
    item.kind = PageItem::Kind::Fill;
    item.box = box;
    item.color = color;
    item.name = name;
    return item;
}

// A negative row asks for blank fields. Texts that are not fields were stored with the page: with
// firstText 12 and slot 2 this reads texts[14].
QString textOf(const LayoutElement& element, const ReportRows& rows, const ReportPage& page, const BandPrint& print)
{
    if (element.source == LayoutElement::Source::Field)
        return print.row < 0 ? QString() : rows.Text(print.row, element.column);
    return page.texts[static_cast<size_t>(print.firstText + element.slot)];
}

// The item of a text and the background beneath it, in painting order.
void addText(const LayoutElement& element, const QString& text, const QRectF& box, PaperCover& cover,
             std::vector<PageItem>& items, PageItem&& item)
{
    // The cover is asked before this text's own ink is recorded, because ink in the box would make
    // the fill count as needed each time.
    if (!element.transparent && cover.FillMatters(box, element.color)) {
        items.push_back(fill(box, element.color, element.name));
        cover.AddFill(box, element.color);
    }
    cover.AddInk(box);
    item.kind = PageItem::Kind::Text;
    item.box = box;
    item.color = element.textColor;
    item.font = element.font;
    item.text = text;
    item.name = element.name;
    items.push_back(std::move(item));
}

// A stretching text of more than one line: every line, within its box.
void placeLines(const LayoutElement& element, const QString& text, const StretchedText& placed, const QRectF& band,
                const TextLines& lines, PaperCover& cover, std::vector<PageItem>& items)
{
    // Only the left edge comes from the design; top, width and height come from the stretching,
    // with the top counted from the band's.
    const QRectF box(band.left() + element.bounds.left(), band.top() + placed.top, placed.width, placed.height);
    PageItem item;
    item.lineHeight = lines.LineHeight(element.font);
    addText(element, text, box, cover, items, std::move(item));
}

void placeText(const LayoutElement& element, const QString& text, const QRectF& band, const TextLines& lines,
               PaperCover& cover, std::vector<PageItem>& items)
{
    // Leaves before addText, so no background is made either. An empty text of fixed size goes on
    // and may still get one.
    if (element.autoSize && text.isEmpty())
        return;
    QRectF box = element.bounds.translated(band.topLeft());
    // Measured where the width moves the text or its box, or where the text
    // may not fit its box: a text that surely fits its box as designed, from
    // the box's left edge, is placed as it would be measured.
    const bool aligned = !element.alignToBand && element.alignment != TQRAlignment::taLeftJustify;
    // -1 means not measured yet. Auto-size and aligned texts need the true width further down, so
    // they cannot rely on the quick fit test.
    double textWidth = element.autoSize || aligned ? lines.Width(text, element.font) : -1;
    // A maximum of 0 or less sets no limit. A 50 mm text with a maximum of 30 gets a 30 mm box,
    // while textWidth stays 50 and marks it as too long below.
    if (element.autoSize)
        box.setWidth(element.maxWidth > 0 ? std::min(textWidth, element.maxWidth) : textWidth);
    if (element.alignToBand) {
        switch (element.alignment) {
        case TQRAlignment::taLeftJustify:
            box.moveLeft(band.left());
            break;
        case TQRAlignment::taCenter:
            box.moveLeft(band.left() + (band.width() - box.width()) / 2);
            break;
        case TQRAlignment::taRightJustify:
            box.moveRight(band.right());
            break;
        }
    }
    // A box that starts beyond the band's right edge ends with width 0, not a negative one.
    if (box.right() > band.right())
        box.setRight(std::max(box.left(), band.right()));
    // The 0 only says that the text fits. It is not used as a width, since the cases that compute
    // with textWidth were measured above.
    if (textWidth < 0)
        textWidth = lines.FitsSurely(text, element.font, box.width()) ? 0 : lines.Width(text, element.font);

    PageItem item;
    // The tolerance keeps a rounding difference from cutting a text whose box was made exactly as
    // wide as itself.
    item.clip = textWidth > box.width() + 1e-6;
    // Shrinking wins over wrapping, as clearing clip also keeps wrap off. A 50 mm text in a 40 mm
    // box gets scale 0.8.
    if (item.clip && element.shrinkToFit) {
        item.clip = false;
        item.scale = box.width() / textWidth;
    }
    item.wrap = item.clip && element.wordWrap;
    // Kept before the shift below: background and ink take the whole box, not just the part where
    // the text starts.
    const QRectF textBox = box;
    if (!item.clip && item.scale == 1 && !element.alignToBand && element.alignment != TQRAlignment::taLeftJustify) {
        // A box wider than its text aligns the text inside it.
        const double room = box.width() - textWidth;
        // With a 60 mm box and a 20 mm text, room is 40: centred text starts 20 mm further right,
        // right-aligned text 40 mm.
        box.setLeft(box.left() + (element.alignment == TQRAlignment::taCenter ? room / 2 : room));
    }
    addText(element, text, textBox, cover, items, std::move(item));
    // addText pushes the text last, after any background, so back() is the text and only its box
    // is narrowed.
    items.back().box = box;
}

} // namespace

std::vector<PageItem> PlacePage(const ReportLayout& layout, const ReportRows& rows, const ReportPage& page,
                                const TextLines& lines)
{
    std::vector<PageItem> items;
    PaperCover cover;
    std::vector<StretchedText> stretched; // of the band's elements, for one print
    for (const BandPrint& print : page.bands) {
        const LayoutBand& band = layout.BandAt(print.band);
        const auto textOfElement = [&](const LayoutElement& element) { return textOf(element, rows, page, print); };
        // As tall as the build made it: taller than designed for a stretching text.
        stretched.assign(band.elements.size(), StretchedText());
        // Also fills `stretched`, one entry per element, which the element loop reads by the same
        // index.
        const double growth = BandGrowth(band, layout.PrintableWidth(), textOfElement, lines, &stretched);
        const QRectF bandBox =
            band.onPaper ? QRectF(QPointF(0, 0), layout.paper)
                         : QRectF(layout.leftMargin, print.Top(), layout.PrintableWidth(), band.height + growth);
        // StartBand must run for each print, page-wide ones included, because it resets what the
        // cover knows of the current band. It therefore stands first in the condition.
        if (cover.StartBand(bandBox, band.color, band.onPaper) && !band.onPaper)
            items.push_back(fill(bandBox, band.color, {}));
        for (size_t i = 0; i < band.elements.size(); ++i) {
            const LayoutElement& element = band.elements[i];
            if (element.kind == LayoutElement::Kind::Shape) {
                PageItem shape;
                shape.kind = PageItem::Kind::Shape;
                // The top stays and the bottom moves down with the band: an 8 mm frame in a band
                // that grew by 4 becomes 12 mm high.
                shape.box = element.bounds.translated(bandBox.topLeft()).adjusted(0, 0, 0, growth);
                shape.color = element.brushColor;
                shape.penColor = element.penColor;
                shape.penWidth = element.penWidth;
                shape.name = element.name;
                // The interior leaves out a full pen width on each side, so a fill that touches
                // the outline is still made.
                cover.AddShape(shape.box,
                               shape.box.adjusted(shape.penWidth, shape.penWidth, -shape.penWidth, -shape.penWidth),
                               shape.color);
                items.push_back(std::move(shape));
                continue;
            }
            const QString text = textOfElement(element);
            // A stretching text that needs just one line is placed like an ordinary one, with its
            // alignment and auto-size.
            if (element.stretch && stretched[i].lines > 1) {
                placeLines(element, text, stretched[i], bandBox, lines, cover, items);
                continue;
            }
            placeText(element, text, bandBox, lines, cover, items);
        }
    }
    return items;
}
