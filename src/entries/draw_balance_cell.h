#pragma once
// The cells of the balances grid: the date of each entry drawn in black when
// its running balance is positive and in red when it is negative; at exactly
// 0 it keeps the colour the grid chose for the cell, as the other columns
// do. Only the date column is coloured. Every cell drawn also sets the tab's
// navigation set from the table cursor (as UpdateNavFromCursor does).

class QRect;
class TColumn;
class TDBGrid;
class TField;
class TSpeedButton;
class TTable;

// Runs in the grid's cell-draw event, after the grid has drawn the cell;
// the table's fields hold the row's values and grid->Canvas() is the cell's.
void DrawBalanceCell(TColumn& column, TDBGrid* grid, TTable* table, TField* balanceField, const QRect& rect,
                     TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next, TSpeedButton* last);
