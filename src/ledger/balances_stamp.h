#pragma once
// The mark, inside the entries file, that its stored running balances are
// those the balances' rule gives: one row of the extra table
// lc_balances_current, written in the same transaction as the last write of
// the balances that made them current, and deleted, in the write's own
// transaction, by every later write to the entries through the table engine
// in any program (the watcher below). So a reader that finds the row may
// trust the stored balances without working them out again, in this
// session or the next one. A file without the table (an older
// installation) or without the row holds balances that may be stale.

#include <memory>

class ExtraTables;
class RowWriteWatcher;
class TTable;

// "lc_balances_current"
extern const char* const kBalancesStampTable;
// Its structure, declared with the ledger's tables.
extern const char* const kBalancesStampSql;

// Whether the open entries table's file holds the mark.
bool BalancesStamped(const TTable& entries);
// Writes the mark; called inside the transaction of the balances' last
// write. A file that lacks the table (declared by nobody in this process)
// is left without it.
void StampBalances(const TTable& entries);
// Deletes the mark: a change to the rules of the balances that writes no
// entry (a reopened period).
void ClearBalancesStamp(ExtraTables& file);

// The watcher that deletes the mark at every write to the entries.
std::unique_ptr<RowWriteWatcher> NewBalancesStampWatcher();
