#pragma once
// Opening windows: the busy cursor and create-once-and-show.
//
// The code that starts opening a window, or a long task, sets the hourglass;
// the opened window's show event, or the end of the task, sets the arrow
// back. A window opened by create-once-and-show is made the first time it is
// asked for, kept in its module-level reference, and shown again on later
// requests with the contents it had (closing it only hides it).

#include "platform/forms/form.h"
#include "platform/forms/screen.h"

// The hourglass for a long task, the arrow again when it ends (or fails).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Sets the hourglass; creates the window with no owner if `ref` is empty and
// stores it there; shows it. When creation fails the error passes on, `ref`
// stays empty (the next request tries again) and the hourglass stays.
template <class T>
void CreateOnceAndShow(T*& ref)
{
    Screen->SetCursor(crHourGlass);
    if (!ref)
        ref = MakeForm<T>();
    ref->Show();
}
