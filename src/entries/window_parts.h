#pragma once
// The pieces the entries window is laid out with, each at its design
// position (pixels within its parent), beside the general ones.

#include "platform/forms/layout_parts.h"

#include <QString>

#include <functional>

class QIcon;
class QRect;
class QWidget;
class TDBGrid;
class TSpeedButton;

// A flat button with a picture and, when given, a hint.
TSpeedButton* NewSpeedButton(QWidget* parent, const QRect& geometry, const QIcon& picture,
                             const QString& hint = QString());

// The width of a grid's date column: the design's, or wider when the
// desktop's font needs more room for dd/mm/yyyy than the design's font did.
int DateColumnWidth(const TDBGrid* grid, int designWidth);

// The width of a grid's amount column: room for every amount up to tens of
// millions ("-12.345.678,90"), or the design's width when that is more.
int AmountColumnWidth(const TDBGrid* grid, int designWidth = 0);

// A grid over an empty table paints no cells, so its cell-draw event never
// runs, where a grid showing one blank row would run it for that row. The
// action stands in for it: it runs whenever the grid paints with no rows.
void WhenPaintedEmpty(TDBGrid* grid, std::function<void()> action);
