#pragma once
// Checks that a window's texts can be read with the desktop's fonts, which
// are wider and taller than those the windows were designed with.

#include <QStringList>

class QWidget;
class TTitlePanel;

// The texts of the labels in `window` that are not whole to see: partly
// under a box of the same parent (an edit or a list) or outside the parent.
QStringList HiddenLabels(const QWidget* window);

// Whether the title's text, accents, cedillas and descenders included, fits
// inside the panel's border.
bool TitleShowsWhole(const TTitlePanel* panel);
