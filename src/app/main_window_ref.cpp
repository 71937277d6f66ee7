// The main window's module-level reference. It lives with the shared window
// behaviours, so that the windows that enable and disable the main window
// need only its declaration, not the main window's own library.

#include "app/main_window.h"

TFPrin* FPrin = nullptr;
