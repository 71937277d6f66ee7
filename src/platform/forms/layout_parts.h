#pragma once
// Small pieces windows are laid out with, each at its design position
// (pixels within its parent).

#include <QString>

class QFrame;
class QLabel;
class QRect;
class QWidget;

// A raised panel, such as a button bar.
QFrame* NewPanel(QWidget* parent, const QRect& geometry);
// A label at (x, y), moved left when the desktop's font makes its text too
// wide for the room before the box it names, which starts at boxX (but never
// out of its parent: the box then moves, see RightOf).
QLabel* NewLabel(QWidget* parent, const QString& text, int x, int y, int boxX);
// Where a box that starts at designX goes after its label: there, or just
// right of the label when the label is wider than the design's room.
int RightOf(const QLabel* label, int designX);
