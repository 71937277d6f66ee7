#pragma once
// The printed elements of a report: the common base and the base of the
// elements that print a text.
//
// Geometry is in millimetres from the top-left corner of the element's band
// (or of the paper, for elements that belong to the page). Elements are
// plain objects owned by their band or report; they are designed on the
// user-interface thread and only read by a build, except the texts that the
// report's handlers write during a build (see TQRLabel).

#include "platform/report/report_font.h"

#include <QColor>
#include <QRectF>
#include <QString>

class TQRPrintable {
public:
    enum class Kind { Label, DBText, Expr, Shape };

    explicit TQRPrintable(const QString& name);
    virtual ~TQRPrintable();
    TQRPrintable(const TQRPrintable&) = delete;
    TQRPrintable& operator=(const TQRPrintable&) = delete;

    virtual Kind ElementKind() const = 0;

    const QString& Name() const { return m_name; }
    // Position and design size in millimetres.
    void SetBounds(double left, double top, double width, double height);
    QRectF Bounds() const { return m_bounds; }

private:
    QString m_name;
    QRectF m_bounds; // mm
};

// Text alignment: inside the element's box, or, with AlignToBand, of the
// box itself against the band's edges.
enum class TQRAlignment { taLeftJustify, taCenter, taRightJustify };

class TQRCustomLabel : public TQRPrintable {
public:
    using TQRPrintable::TQRPrintable;

    const ReportFont& Font() const { return m_font; }
    void SetFont(const ReportFont& font) { m_font = font; }
    // The background colour; an opaque element fills its box with it before
    // printing its text, covering what earlier elements printed there.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color) { m_color = color; }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }
    // Auto-size: the box takes the width of its text and keeps its left edge
    // (or its alignment against the band).
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }
    // The widest an auto-size box grows, in millimetres (0: up to the band's
    // right edge); a longer text is cut there, as at the band's edge, unless
    // it shrinks or stretches.
    double MaxWidth() const { return m_maxWidth; }
    void SetMaxWidth(double width) { m_maxWidth = width; }
    // Shrink to fit: a text wider than the room its box may take prints
    // narrower, its letters drawn closer, instead of being cut.
    bool ShrinkToFit() const { return m_shrinkToFit; }
    void SetShrinkToFit(bool shrink) { m_shrinkToFit = shrink; }
    // Stretch: a text too long for one line breaks into as many lines as it
    // needs (at blanks, and inside a word wider than the line), all printed.
    // The lines stay between `top` and `bottom` (mm from the band's top)
    // when they fit there, rising from the element's top as far as they
    // must; otherwise they start at the element's top and the band prints
    // taller by what they need below `bottom`, its shapes growing with it.
    bool Stretches() const { return m_stretchBottom > 0; }
    double StretchTop() const { return m_stretchTop; }
    double StretchBottom() const { return m_stretchBottom; }
    void SetStretch(double top, double bottom)
    {
        m_stretchTop = top;
        m_stretchBottom = bottom;
    }
    // Word wrap: a text wider than its box breaks at blanks; the box does
    // not grow in height, so lines below it do not print.
    bool WordWrap() const { return m_wordWrap; }
    TQRAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TQRAlignment alignment) { m_alignment = alignment; }
    bool AlignToBand() const { return m_alignToBand; }
    void SetAlignToBand(bool alignToBand) { m_alignToBand = alignToBand; }

private:
    ReportFont m_font;
    QColor m_color = Qt::white; // background
    bool m_transparent = false; // no background fill
    bool m_autoSize = true;
    double m_maxWidth = 0; // mm; 0: no limit
    bool m_shrinkToFit = false;
    double m_stretchTop = 0, m_stretchBottom = 0; // mm from the band's top; bottom 0: no stretch
    bool m_wordWrap = true;
    TQRAlignment m_alignment = TQRAlignment::taLeftJustify;
    bool m_alignToBand = false;
};
