#pragma once
// What the entries window's grids share: column widths that fit the
// desktop's font, and a stand-in for the cell-draw event of an empty grid.

#include <functional>

class TDBGrid;

// The width of a grid's date column: the design's, or wider when the
// desktop's font needs more room for dd/mm/yyyy than the design's font did.
int DateColumnWidth(const TDBGrid* grid, int designWidth);

// The width of a grid's amount column: room for every amount a user can type
// and a balance as large ("-99.999.999.999,99"), or the design's width when
// that is more.
int AmountColumnWidth(const TDBGrid* grid, int designWidth = 0);

// A grid over an empty table paints no cells, so its cell-draw event never
// runs, where a grid showing one blank row would run it for that row. The
// action stands in for it: it runs whenever the grid paints with no rows.
void WhenPaintedEmpty(TDBGrid* grid, std::function<void()> action);
