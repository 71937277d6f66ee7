#pragma once
// The design's own colours (a navy status line, navy grid titles, red for a
// negative balance) on whatever background the desktop's theme gives: kept
// as designed where they read, moved in lightness away from the background
// where they would not (navy becomes a light blue on a dark window), so a
// dark palette reads as well as the light one the design was drawn on.

#include <QColor>

// The contrast of two colours as the accessibility guidelines measure it:
// from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Text at this contrast or more reads well (the guidelines' level for
// ordinary text); a picture on a control, such as a button's glyph, at the
// lower level the guidelines give graphics.
inline constexpr double kReadableContrast = 4.5;
inline constexpr double kGlyphContrast = 3.0;

// `designed`, or the nearest colour of its hue that reaches `contrast` on
// `background`.
QColor ReadableOn(const QColor& designed, const QColor& background, double contrast = kReadableContrast);
