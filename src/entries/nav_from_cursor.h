#pragma once
// A navigation set that follows the table cursor, for grids that run it for
// every cell they paint: so the buttons are right after any move, also moves
// made in the grid itself (clicks, scrolling) or by a search.
//
//   end-of-table set             -> AtLast
//   else beginning-of-table set  -> AtFirst
//   else                         -> InBetween
//
// The end test comes first: an empty table, where both flags are set, gives
// AtLast, and so does a new row just appended.

#include "window_behaviours/nav_state.h"

class TSpeedButton;
class TTable;

TNavState NavStateOfCursor(const TTable* table);

void UpdateNavFromCursor(TTable* table, TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next,
                         TSpeedButton* last);
