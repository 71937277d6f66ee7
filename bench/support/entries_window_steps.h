#pragma once
// The entries window driven as its user drives it, for the benchmarks that
// measure it on either storage: opened and painted, a tab selected, an
// amount changed and saved, the search box typed into one keystroke at a
// time. Between two steps the program waits for the user, and what it does
// meanwhile (the rest of a large order read in slices, idle_work.h) is done
// before the next step, outside its time. Every time includes committing
// the writes, as the return to the event loop does in the program.

#include <QStringList>

class TTabSheet;

// Makes and shows FLancamento on the data module's tables; the seconds
// until its rows are painted.
double OpenEntriesWindow();
// What the program does while it waits for the user's next step.
void WaitForUser();
// Selects a tab of the window as the user does (its show event runs); the
// seconds until its work is done and written.
double ShowEntriesTab(TTabSheet* tab);
// Adds 1 to the amount in of the entry at `position` in date order, saved.
void ChangeAmountInAt(int position);
// The search box in order `order` (0 history, 1 number) given every prefix
// of each word; the microseconds per keystroke.
double SearchPerKeystroke(int order, const QStringList& words);
// Two hundred searches of the made-up entries (million_entries.h): by
// history, lower case, and by number.
QStringList HistorySearches();
QStringList NumberSearches();
