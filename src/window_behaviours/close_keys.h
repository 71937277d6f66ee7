#pragma once
// The keys that close a window, as a desktop user expects them: Ctrl+W
// closes it whatever the focus, and Esc closes it as "Cancela" closes a
// dialog. A window that keeps a row in edit (the company and entries
// windows) closes on Esc only when nothing is being typed: while something
// is, Esc cancels that typing first (the window's cancel-and-edit button),
// so one Esc never throws away what the user typed and leaves with it; a
// second one leaves. Closing hides these windows and keeps their contents.

class TForm;
class TSpeedButton;
class TTable;

// Ctrl+W closes the window.
void SetCloseKey(TForm* window);

// Esc presses `cancelEdit` while it is on show and the row of `table` holds
// typing (a field written since the edit began, or a box of the window with
// text not yet in its field), and closes the window otherwise; Ctrl+W closes
// it too. `cancelEdit` names Esc in its tooltip.
void SetEditWindowCloseKeys(TForm* window, TSpeedButton* cancelEdit, const TTable* table);
