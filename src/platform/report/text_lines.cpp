#include "platform/report/text_lines.h"

#include "platform/report/report_layout.h"
#include "platform/report/report_units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace {

// How many widths a generation of a TextLines holds: more than a page
// measures.
constexpr int kRememberedWidths = 2048;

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

const TextLines::Font& TextLines::fontAt(int index) const
{
    if (m_fonts.size() <= size_t(index))
        m_fonts.resize(size_t(index) + 1);
    std::optional<Font>& font = m_fonts[size_t(index)];
    if (!font) {
        font = Font{LayoutFont(m_layout.DesignFont(index)), 0};
        font->widest = QFontMetricsF(font->font).maxWidth() / kLayoutUnitsPerMm;
    }
    return *font;
}

double TextLines::Width(const QString& text, int font) const
{
    if (m_widths.size() <= size_t(font)) {
        m_widths.resize(size_t(font) + 1);
        m_olderWidths.resize(size_t(font) + 1);
    }
    if (const auto known = m_widths[size_t(font)].constFind(text); known != m_widths[size_t(font)].cend())
        return *known;
    const QHash<QString, double>& older = m_olderWidths[size_t(font)];
    const auto remembered = older.constFind(text);
    const double width = remembered != older.cend()
                             ? *remembered
                             : QFontMetricsF(fontAt(font).font).horizontalAdvance(text) / kLayoutUnitsPerMm;
    // A whole book's texts are not kept: a run measures every entry.
    if (m_widthCount >= kRememberedWidths) {
        m_olderWidths.swap(m_widths);
        for (QHash<QString, double>& each : m_widths)
            each.clear();
        m_widthCount = 0;
    }
    ++m_widthCount;
    m_widths[size_t(font)].insert(text, width);
    return width;
}

bool TextLines::FitsSurely(const QString& text, int font, double width) const
{
    const double room = (text.size() + 1) * fontAt(font).widest;
    if (room > width)
        return false;
    // Only letters of the Latin alphabets, which the layout's fonts hold
    // themselves: a letter from a fallback font could be wider than this
    // font's widest. Some letters are drawn as a letter and a mark, and a
    // kerning pair moves a letter by a fraction of it: the letter of room to
    // spare, and the most letters narrower than the widest by far, hold them.
    return std::all_of(text.cbegin(), text.cend(), [](QChar letter) { return letter.unicode() < 0x0250; });
}

double TextLines::LineHeight(int font) const
{
    return QFontMetricsF(fontAt(font).font).height() / kLayoutUnitsPerMm;
}

int TextLines::Count(const QString& text, int font, double width) const
{
    if (text.isEmpty())
        return 0;
    if (FitsSurely(text, font, width) || Width(text, font) <= width)
        return 1;
    QTextLayout layout(text, fontAt(font).font);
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
