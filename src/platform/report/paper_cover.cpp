#include "platform/report/paper_cover.h"

namespace {

const QColor kPaper = Qt::white;
// Glyphs may reach a little out of their text box (italic overhangs,
// accents): ink counts this much wider all round.
constexpr double kInkMargin = 1.0; // mm

} // namespace

bool PaperCover::StartBand(const QRectF& band, const QColor& color, bool onPaper)
{
    m_band = band;
    m_bandColor = color;
    m_onPaper = onPaper;
    m_bandMarks.clear();
    if (onPaper)
        return true;
    if (color != kPaper)
        return true;
    for (const Mark& mark : m_spilled)
        if (mark.box.intersects(band))
            return true;
    return false;
}

bool PaperCover::FillMatters(const QRectF& box, const QColor& color) const
{
    if (m_onPaper || !m_band.contains(box) || color != m_bandColor)
        return true;
    for (const Mark& mark : m_spilled)
        if (hides(mark, box, color))
            return true;
    for (const Mark& mark : m_bandMarks)
        if (hides(mark, box, color))
            return true;
    return false;
}

void PaperCover::AddFill(const QRectF& box, const QColor& color)
{
    add({Mark::Kind::Fill, box, {}, color});
}

void PaperCover::AddInk(const QRectF& box)
{
    add({Mark::Kind::Ink, box.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin), {}, {}});
}

void PaperCover::AddShape(const QRectF& box, const QRectF& interior, const QColor& brush)
{
    add({Mark::Kind::Shape, box, interior, brush});
}

// Whether `mark` left something under a fill of `color` over `box` that the
// fill would change.
bool PaperCover::hides(const Mark& mark, const QRectF& box, const QColor& color) const
{
    if (!mark.box.intersects(box))
        return false;
    switch (mark.kind) {
    case Mark::Kind::Fill:
        return mark.color != color;
    case Mark::Kind::Ink:
        return true;
    case Mark::Kind::Shape:
        return !mark.interior.contains(box) || mark.color != color;
    }
    return true;
}

void PaperCover::add(const Mark& mark)
{
    if (m_onPaper)
        return;
    m_bandMarks.push_back(mark);
    if (!m_band.contains(mark.box))
        m_spilled.push_back(mark);
}
