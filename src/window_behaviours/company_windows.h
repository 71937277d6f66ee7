#pragma once
// The windows that show one company's data, closed when the program turns
// to another company. Every window opened by create-once-and-show is one of
// them: such a window binds to the data module's tables, which go with the
// company. Closing them runs each one's close event (the main window is
// enabled again), destroys it and empties its module-level reference, so
// the next request makes it anew on the other company's tables.

#include <functional>

// Remembers how to close the window in `ref` when the company changes;
// create-once-and-show calls it as it makes a window.
template <class T>
void CloseWithCompany(T*& ref);

// Closes and destroys the windows remembered, then forgets them.
void CloseCompanyWindows();

// Remembers one closing; for CloseWithCompany.
void RememberCompanyWindow(std::function<void()> close);

template <class T>
void CloseWithCompany(T*& ref)
{
    RememberCompanyWindow([&ref] {
        if (!ref)
            return;
        ref->Close();
        delete ref;
        ref = nullptr;
    });
}
