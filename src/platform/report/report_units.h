#pragma once
// Units of the report engine.
//
// Reports are designed in millimetres from the top-left corner of the paper
// (page set-up, margins) or of a band (element positions). Pages are laid out
// and painted in layout units of 1/720 inch, a tenth of a point: every font
// size of the designs is a whole number of layout units (10 pt = 100), so
// fonts are sized in pixels of that grid and measure the same on screen,
// printer and PDF. Paint routines receive a painter in millimetres and scale
// to layout units themselves.

inline constexpr double kMmPerInch = 25.4;
inline constexpr double kLayoutUnitsPerInch = 720.0;
inline constexpr double kLayoutUnitsPerMm = kLayoutUnitsPerInch / kMmPerInch;
inline constexpr double kLayoutUnitsPerPoint = kLayoutUnitsPerInch / 72.0;
// The screen of the designs: a preview at 100 % shows 96 pixels per inch.
inline constexpr double kScreenPixelsPerMm = 96.0 / kMmPerInch;
