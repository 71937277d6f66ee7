/*
 * Ties the hourglass to a scope; the destructor sets crDefault, not the cursor shown before.
 */
#include "window_behaviours/open_window.h"

BusyCursor::BusyCursor()
{
    Screen->SetCursor(crHourGlass);
}

BusyCursor::~BusyCursor()
{
    Screen->SetCursor(crDefault);
}
