/*
 * Turns the cursor's two end flags into a navigation state and applies it to the four buttons,
 * without moving the cursor.
 */
#include "entries/nav_from_cursor.h"

#include "platform/table/table.h"

TNavState NavStateOfCursor(const TTable* table)
{
    if (table->Eof())
        return AtLast;
    if (table->Bof())
        return AtFirst;
    return InBetween;
}

void UpdateNavFromCursor(TTable* table, TSpeedButton* first, TSpeedButton* prior, TSpeedButton* next,
                         TSpeedButton* last)
{
    ApplyNavState(NavStateOfCursor(table), first, prior, next, last);
}
