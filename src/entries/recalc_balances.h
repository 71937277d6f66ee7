#pragma once
// The recomputation of every running balance that the balances tab runs each
// time it shows: the rule and its steps are BringBalancesUpToDate's
// (balances_up_to_date.h), worked out every time; this adds the hourglass,
// the tab's progress bar and its status line.

class QLabel;
class QProgressBar;
class QTimer;
class TField;
class TTable;

// Recomputes every balance of the entries table, in these steps:
//   1. hourglass;
//   2. filter emptied and switched off (which first posts a modified current
//      entry), table closed and reopened;
//   3. running value 0;
//   4. progress bar: maximum the record count, position 0, visible;
//   5. index "MovData", first entry;
//   6. for every entry: balance := (in - out) + running value; running
//      value := that balance; written only where it changed, all in one go
//      (BringBalancesUpToDate); the bar follows the writes;
//   7. bar hidden; 8. status "Saldos calculados com sucesso"; 9. arrow.
// The table is left on "MovData", unfiltered, on its last entry with the
// end-of-table flag set. The recomputation is all or nothing: an error while
// writing the balances takes back those written before it, so every stored
// balance stays as it was; the bar is hidden, the arrow comes back, and the
// error travels on to the application's error display. The bar repaints as
// it advances, without a return to the event loop, so the window takes no
// input until the end.
void RecalcBalances(TTable* table, TField* inField, TField* outField, TField* balanceField, QTimer* statusTimer,
                    QLabel* statusLabel, QProgressBar* progressBar);
