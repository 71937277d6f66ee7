#pragma once
// Bringing the stored running balances of the entries up to date. Every
// entry stores the cash at hand after it in its balance field: for the
// entries e1 ... en in date order ("MovData", entries of one date in the
// order that index gives them),
//
//   balance(e1) = in(e1) - out(e1)
//   balance(ek) = (in(ek) - out(ek)) + balance(ek-1)
//
// with no opening balance, an empty amount counting as 0, and every step
// kept to the cent (half away from zero), so binary drift never shows.
// The entries of a closed period (ledger/closed_period.h) keep the balances
// they were printed with: the rule goes on from the last one's.
//
// The balances tab recomputes them every time it shows; everything that
// reads them for the user (the cash book, the export) brings them up to
// date first, so that no stale balance reaches paper or a file.
//
// Needs no window: the admin tool uses it too.

#include <functional>

class TField;
class TTable;

// Told how far the writing has come: `position` runs from 0 (told once
// before anything is written) to `count`, the number of entries (told once
// at the end), about 500 times in all.
using BalancesProgress = std::function<void(int position, int count)>;

// The fields the rule reads (amounts in and out) and writes (the balance).
struct BalanceFields {
    TField* in;
    TField* out;
    TField* balance;
};

// Whether the balances are worked out again when the entries file holds
// the mark that they are current (ledger/balances_stamp.h): no write to an
// entry since they were last brought up to date, by this program or any
// other, in this session or an earlier one.
enum class Recompute { Always, WhenChanged };

// Brings every balance of the entries table up to date, in these steps:
//   1. filter emptied and switched off (which first posts a modified current
//      entry), table closed and reopened;
//   2. progress told 0 of the record count;
//   3. index "MovData";
//   4. for every entry in date order: balance := (in - out) + running value;
//      running value := that balance. Worked out from one read of every
//      entry and written only where they differ from the stored ones (an
//      unchanged balance stored again would change nothing), all in one go,
//      in the file's own order.
// Step 4 writes, with the balances, the mark that they are current, and
// leaves the table on "MovData", unfiltered, on its last entry with the
// end-of-table flag set. With Recompute::WhenChanged, steps 2 and 4 are
// skipped when the file holds that mark; the table is then left on
// "MovData", unfiltered, on its first entry: reaching the last one would
// read the whole order, which is what skipping the steps saves. Without the
// mark, where the record of changes shows that every change since the
// balances were last current touched entries dated from some day on, steps
// 2 and 4 take only the entries from that day (the count told is theirs),
// the running value going on from the stored balance of the entry before
// them, and the table is left on its first entry as with the mark. All or nothing: an error while writing takes back
// what was written before it, every stored balance stays as it was, and the
// error travels on. The fields are to outlive step 1 (persistent fields).
void BringBalancesUpToDate(TTable* table, const BalanceFields& fields, Recompute when,
                           const BalancesProgress& progress = {});

// The same on the entries table's own fields ("VrEntrada", "VrSaida",
// "VrSaldo"), when the file lacks the mark.
void BringBalancesUpToDate(TTable* table, const BalancesProgress& progress = {});

// Step 1 above, which the windows' routines also begin with: the filter
// emptied and switched off (which first posts a modified current entry),
// the table closed and reopened, so that every entry is read again.
void ReloadUnfiltered(TTable* table);
