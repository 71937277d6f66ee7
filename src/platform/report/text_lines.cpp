/*
 * Measures, breaks and places report texts. Callers of TextLines work in millimetres while fonts
 * and Qt's line layout work in layout units, so the conversion happens at that boundary. Counting
 * and drawing both go through breakLines with the same wrap mode, so a text is painted with the
 * line breaks it was measured with, given the same font and width. BandGrowth asks PlaceStretched
 * about each stretching text of a band, and that in turn relies on Count and LineHeight.
 */
#include "platform/report/text_lines.h"

#include "platform/report/report_layout.h"
#include "platform/report/report_units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// How many widths a TextLines remembers: more than one page holds.
constexpr int kRememberedWidths = 512;

// Breaks `text` into lines of `width` layout units; the layout is left with
// its lines made, each at its place below the one before.
int breakLines(QTextLayout& layout, double width, double lineHeight)
{
    QTextOption option;
    // Breaks between words where possible, and inside a word only when it is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, count * lineHeight));
        ++count;
    }
    layout.endLayout();
    return count;
}

} // namespace

TextLines::TextLines(const ReportLayout& layout) : m_layout(layout) {}

// Makes each font on first use from its design and keeps it, so the layout's own QFont objects are
// not touched from here.
const QFont& TextLines::fontAt(int index) const
{
    if (m_fonts.size() <= size_t(index))
        m_fonts.resize(size_t(index) + 1);
    std::optional<QFont>& font = m_fonts[size_t(index)];
    if (!font)
        font = LayoutFont(m_layout.DesignFont(index));
    return *font;
}

double TextLines::Width(const QString& text, int font) const
{
    if (m_widths.size() <= size_t(font))
        m_widths.resize(size_t(font) + 1);
    // The reference is taken after the resize, which could have moved the hashes.
    QHash<QString, double>& widths = m_widths[size_t(font)];
    if (const auto known = widths.constFind(text); known != widths.cend())
        return *known;
    // A whole book's texts are not kept: a run measures every entry.
    if (m_widthCount >= kRememberedWidths) {
        // Empties the hashes but leaves the vector alone, so `widths` stays valid for the insert
        // below. The limit counts the texts of all fonts together.
        for (QHash<QString, double>& each : m_widths)
            each.clear();
        m_widthCount = 0;
    }
    ++m_widthCount;
    // The advance is in layout units: 720 of them come back as 25.4 mm.
    return *widths.insert(text, QFontMetricsF(fontAt(font)).horizontalAdvance(text) / kLayoutUnitsPerMm);
}

double TextLines::LineHeight(int font) const
{
    return QFontMetricsF(fontAt(font)).height() / kLayoutUnitsPerMm;
}

int TextLines::Count(const QString& text, int font, double width) const
{
    if (text.isEmpty())
        return 0;
    // Spares the line layout for texts that fit, using the remembered width.
    if (Width(text, font) <= width)
        return 1;
    QTextLayout layout(text, fontAt(font));
    // Only the count matters here, so the lines may all sit at height 0.
    return breakLines(layout, width * kLayoutUnitsPerMm, 0);
}

// Unlike Count, takes its position, width and line height in layout units, so the painter must
// already be scaled to them.
void DrawLines(QPainter& painter, const QFont& font, const QString& text, QPointF topLeft, double width,
               double lineHeight)
{
    QTextLayout layout(text, font);
    breakLines(layout, width, lineHeight);
    layout.draw(&painter, topLeft);
}

StretchedText PlaceStretched(const LayoutElement& element, const QString& text, double bandWidth,
                             const TextLines& lines)
{
    StretchedText placed;
    // Without a maximum width the text may run to the band's right edge.
    placed.width = element.maxWidth > 0 ? element.maxWidth : bandWidth - element.bounds.left();
    placed.lines = lines.Count(text, element.font, placed.width);
    placed.top = element.bounds.top();
    placed.height = element.bounds.height();
    if (placed.lines <= 1)
        return placed;
    placed.height = placed.lines * lines.LineHeight(element.font);
    // Grows upwards first. With stretchTop 2, stretchBottom 20 and a designed top of 10, three
    // lines of 5 mm need 15: highest is 5, so the text moves up to 5 and ends at 20. Four lines
    // need 20: highest is 0, above the limit, so the text stays at 10, ends at 30 and asks for 10
    // mm of growth.
    const double highest = element.stretchBottom - placed.height;
    // The minimum keeps a text that already fits at its designed top instead of moving it down.
    if (highest >= element.stretchTop)
        placed.top = std::min(placed.top, highest);
    else
        placed.growth = placed.top + placed.height - element.stretchBottom;
    return placed;
}

double BandGrowth(const LayoutBand& band, double bandWidth,
                  const std::function<QString(const LayoutElement& element)>& textOf, const TextLines& lines,
                  std::vector<StretchedText>* placed)
{
    double growth = 0;
    if (!band.stretches)
        return growth;
    for (size_t i = 0; i < band.elements.size(); ++i) {
        const LayoutElement& element = band.elements[i];
        if (!element.stretch)
            continue;
        const StretchedText text = PlaceStretched(element, textOf(element), bandWidth, lines);
        // The texts stand in the same band, so the largest need covers the others; needs of 4 and
        // 10 mm give 10, not 14.
        growth = std::max(growth, text.growth);
        // Indexed by element, so the caller must size the vector to the band's elements
        // beforehand; entries of other elements are left as they were.
        if (placed)
            (*placed)[i] = text;
    }
    return growth;
}
