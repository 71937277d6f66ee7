#pragma once
// The fonts the windows and reports were designed with, mapped onto the
// fonts of this desktop: MS Sans Serif becomes the desktop's sans-serif font
// at the same pixel size, Arial becomes Liberation Sans and Times New Roman
// Liberation Serif (metric-compatible, so texts keep their widths).

#include <QFont>
#include <QString>

// The family that stands for a design family name ("MS Sans Serif",
// "Arial", "Times New Roman"); other names are kept as they are.
QString MapFontFamily(const QString& designFamily);

// A screen font given in points as designed; sized in pixels as the design's
// 96-dpi screen showed it (8 pt = 11 px, 18 pt = 24 px, 36 pt = 48 px).
QFont ScreenFont(const QString& designFamily, int points, bool bold = false, bool italic = false);

// MS Sans Serif at a pixel height: the windows' common font (11 px).
QFont MsSansSerif(int pixels = 11, bool bold = false);
