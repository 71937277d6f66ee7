#pragma once
// Running balances. Every entry stores the cash at hand after it in its
// balance field: for the entries e1 ... en in date order ("MovData", entries
// of one date in the order that index gives them),
//
//   balance(e1) = in(e1) - out(e1)
//   balance(ek) = (in(ek) - out(ek)) + balance(ek-1)
//
// with no opening balance, an empty amount counting as 0, and every step kept
// to the cent (half away from zero), so binary drift never shows.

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
//      value := that balance. The balances are worked out in date order from
//      one read of every entry and written only where they differ from the
//      stored ones (an unchanged balance stored again would change nothing),
//      all in one go, in the file's own order; the bar follows the writes;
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
