#pragma once
// The pieces the entries window is laid out with, each at its design
// position (pixels within its parent).

#include <QString>

#include <functional>

class QFrame;
class QIcon;
class QLabel;
class QRect;
class QWidget;
class TDBGrid;
class TSpeedButton;

// A raised panel, such as the button bar at the foot of each tab.
QFrame* NewPanel(QWidget* parent, const QRect& geometry);
// A label at (x, y), moved left when the desktop's font makes its text too
// wide for the room before the box it names, which starts at boxX (but never
// out of its parent: the box then moves, see RightOf).
QLabel* NewLabel(QWidget* parent, const QString& text, int x, int y, int boxX);
// Where a box that starts at designX goes after its label: there, or just
// right of the label when the label is wider than the design's room.
int RightOf(const QLabel* label, int designX);
// A flat button with a picture and, when given, a hint.
TSpeedButton* NewSpeedButton(QWidget* parent, const QRect& geometry, const QIcon& picture,
                             const QString& hint = QString());

// The width of a grid's date column: the design's, or wider when the
// desktop's font needs more room for dd/mm/yyyy than the design's font did.
int DateColumnWidth(const TDBGrid* grid, int designWidth);

// A grid over an empty table paints no cells, so its cell-draw event never
// runs, where a grid showing one blank row would run it for that row. The
// action stands in for it: it runs whenever the grid paints with no rows.
void WhenPaintedEmpty(TDBGrid* grid, std::function<void()> action);
