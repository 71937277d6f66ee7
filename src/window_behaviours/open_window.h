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
#include "window_behaviours/company_windows.h"

// The hourglass for a long task, the arrow again when it ends (or fails).
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Sets the hourglass; creates the window if `ref` is empty and stores it
// there, kept above `mainWindow` on the desktop and closed with the company
// (company_windows.h); shows it. The arrow comes
// back once the window shows, also when it was visible already (its show
// event does not run again) or its creation fails: then the error passes
// on and `ref` stays empty, so the next request tries again.
template <class T>
void CreateOnceAndShow(T*& ref, TForm* mainWindow)
{
    const BusyCursor busy;
    if (!ref) {
        ref = MakeForm<T>();
        ref->SetOwnerWindow(mainWindow);
        CloseWithCompany(ref);
    }
    ref->Show();
}
