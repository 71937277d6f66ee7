#pragma once
// Places the elements of one built page: the boxes, shapes and texts as they
// go on paper, in painting order, in millimetres from the paper's top-left
// corner. The paint routine draws these, and the page store lists their
// texts, so what a test reads is what prints.
//
// Text boxes: an auto-size element takes the width of its text and keeps
// its left edge (or its alignment against the band), up to its maximum
// width; a box never reaches past the band's right edge. A text longer than
// its box shrinks to fit it, stretches into lines (TextLines), breaks at
// blanks inside the box's height (word wrap) or is cut, as its element says.
// An empty auto-size text prints nothing, not even its background. A fill that would change nothing (the
// colour already there, no ink beneath: see PaperCover) is left out.
//
// User-interface thread only, where its pages are painted. Texts are measured
// with TextLines, in the same fonts as the layout's.

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class ReportLayout;
class ReportRows;
class TextLines;
struct ReportPage;

struct PageItem {
    enum class Kind {
        Fill,  // a filled box: a band's or an opaque text's background
        Shape, // a rectangle with outline and fill
        Text,  // a text, from the box's top-left corner
    };
    Kind kind = Kind::Fill;
    QRectF box;            // mm, from the paper's top-left corner
    QColor color;          // fill, shape brush, or text colour
    QColor penColor;       // Shape
    double penWidth = 0;   // Shape, mm
    int font = -1;         // Text: index into the layout's fonts
    bool clip = false;     // Text: wider than its box, which cuts it
    bool wrap = false;     // Text: cut, and broken into lines at blanks first
    double scale = 1;      // Text: drawn this much narrower, to fit its box
    double lineHeight = 0; // Text: broken into lines this far apart (mm), all shown; 0: one line
    QString text;          // Text
    QString name;          // the element that made it (empty for band backgrounds)
};

// `lines` measures the texts: one TextLines kept across pages remembers
// their widths from one page to the next.
std::vector<PageItem> PlacePage(const ReportLayout& layout, const ReportRows& rows, const ReportPage& page,
                                const TextLines& lines);
