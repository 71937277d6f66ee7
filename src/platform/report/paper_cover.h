#pragma once
// What the items placed so far on a page left on the paper, as far as a fill
// needs to know: a fill is left out when it would change nothing, having the
// colour already beneath it and no ink under it. Most fills of a book are
// such (white text boxes on white bands); leaving them out keeps printing
// fast without changing one dot of the page.
//
// The answer is kept on the safe side: a fill that reaches out of its band,
// a fill of the page's own elements, or a fill near ink is always made.

#include <QColor>
#include <QRectF>

#include <vector>

class PaperCover {
public:
    // A band print starts: the band's box and background colour. Returns
    // whether the band's own fill changes the paper. `onPaper`: the page's
    // own elements, placed over everything, never left out.
    bool StartBand(const QRectF& band, const QColor& color, bool onPaper);

    // Whether a fill of `color` over `box` in the current band changes the
    // paper.
    bool FillMatters(const QRectF& box, const QColor& color) const;

    // Records what was placed in the current band.
    void AddFill(const QRectF& box, const QColor& color);
    void AddInk(const QRectF& box);
    void AddShape(const QRectF& box, const QRectF& interior, const QColor& brush);

private:
    struct Mark {
        enum class Kind { Fill, Ink, Shape };
        Kind kind;
        QRectF box;      // ink marks already widened by a margin
        QRectF interior; // Shape: inside its outline
        QColor color;    // Fill, Shape (brush)
    };

    bool hides(const Mark& mark, const QRectF& box, const QColor& color) const;
    void add(const Mark& mark);

    QRectF m_band;      // the current band's box
    QColor m_bandColor; // its background
    bool m_onPaper = false;
    std::vector<Mark> m_bandMarks; // placed in the current band
    std::vector<Mark> m_spilled;   // placed earlier and reaching out of their band
};
