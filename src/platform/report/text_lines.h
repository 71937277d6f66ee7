#pragma once
// Texts broken into lines, counted the same way on every thread: the
// building thread decides how tall a band prints, the user-interface thread
// places and paints it, and both must find the same lines. Each TextLines
// makes its own fonts from the design (a font object is not shared between
// threads), at the layout's sizes, unhinted, so they measure alike anywhere.
//
// Lines break at blanks, and inside a word wider than the line; they follow
// each other at the font's height (ascent and descent, without leading).
//
// Stretching texts (TQRCustomLabel::SetStretch) are placed here too: their
// lines, where they go in their band, and how much taller the band prints.
//
// Shaping a text is the dearest part of placing a page, and painting it
// shapes it again, so a text is measured only where its width matters: a
// text that has room in its box whatever its letters (FitsSurely) needs no
// measure to be placed. Widths measured are remembered for the texts of the
// last pages or so: one print of a band measures a stretching text for the
// band's height, for its lines and for its box, and every page repeats its
// headings, its dates and many of its amounts.

#include <QFont>
#include <QHash>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;
class ReportLayout;
struct LayoutBand;
struct LayoutElement;

class TextLines {
public:
    explicit TextLines(const ReportLayout& layout);

    // The lines `text` takes in font `font` at `width` mm: 1 when it fits on
    // one, 0 for the empty text.
    int Count(const QString& text, int font, double width) const;
    // The distance from one line to the next, in mm.
    double LineHeight(int font) const;
    // The width of `text` on one line, in mm.
    double Width(const QString& text, int font) const;
    // `text` in font `font` is at most `width` mm wide on one line, known
    // without shaping it: as many of the font's widest letters, and one
    // more, fit. False says nothing: Width then tells.
    bool FitsSurely(const QString& text, int font, double width) const;

private:
    struct Font {
        QFont font;
        double widest = 0; // mm: the widest letter's advance
    };
    const Font& fontAt(int index) const;

    const ReportLayout& m_layout;
    mutable std::vector<std::optional<Font>> m_fonts; // by layout font index, made when first used
    // Widths remembered, by layout font index (text -> mm), in two
    // generations: when the newer is full it becomes the older, and a text
    // found in the older moves to the newer, so what every page measures
    // stays.
    mutable std::vector<QHash<QString, double>> m_widths;
    mutable std::vector<QHash<QString, double>> m_olderWidths;
    mutable int m_widthCount = 0; // widths in the newer generation, over all fonts
};

// Draws `text` broken into lines as Count breaks it, the first line's top at
// `topLeft`, in the painter's current coordinates, which are layout units;
// `width` and `lineHeight` are in layout units too.
void DrawLines(QPainter& painter, const QFont& font, const QString& text, QPointF topLeft, double width,
               double lineHeight);

// Where a stretching text goes in one print of its band, in mm from the
// band's top. One line keeps the element's own box. More lines stay within
// the element's stretch room, rising from the element's top as far as they
// must, when they fit there; otherwise they start at the element's top and
// the band grows by what they need below the room.
struct StretchedText {
    int lines = 0;
    double top = 0;
    double height = 0;
    double width = 0;
    double growth = 0; // how much taller than designed the band prints for it
};
StretchedText PlaceStretched(const LayoutElement& element, const QString& text, double bandWidth,
                             const TextLines& lines);

// How much taller than designed one print of `band` is, `textOf` giving each
// element's text in that print; 0 for a band without stretching texts.
// With `placed` (one entry per element of the band), the place of each
// stretching text is also left there, so that placing the band's texts
// need not work it out again; the other entries stay as they are.
double BandGrowth(const LayoutBand& band, double bandWidth,
                  const std::function<QString(const LayoutElement& element)>& textOf, const TextLines& lines,
                  std::vector<StretchedText>* placed = nullptr);
