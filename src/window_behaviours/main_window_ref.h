#pragma once
// The main window as the windows opened from it see it: a form whose enabled
// state, caption and icon they take and give back, and above which the
// preview stays. The main window's own class belongs to the program's shell,
// above these windows; the main window hands itself in here for its lifetime,
// so that they need neither its header nor its library.

class TForm;

// The main window, or nullptr while there is none (before the login, and once
// it is destroyed).
TForm* MainWindowForm();
// Called by the main window as it is made.
void SetMainWindowForm(TForm* mainWindow);
