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
//
// Beside it, lc_balances_basis keeps, from the same transaction, the last
// record of changes (lc_audit) those balances account for. Every write to
// an entry leaves a record naming the entry's date before and after it, so
// once the mark is gone the records after that one tell from which day the
// balances may be stale: the balances of the entries dated before the first
// day any of them touched are still current. A write the records cannot
// place (a field written to many rows, every row deleted, an entry without
// a date, a balance written alone), a reopened period, or a mark gone with
// no record after that one (a write that changed nothing, another tool)
// leaves nothing to go on, and every balance is worked out again.

#include <QDate>

#include <memory>

class ExtraTables;
class RowWriteWatcher;
class TTable;

// "lc_balances_current"
extern const char* const kBalancesStampTable;
// Its structure, declared with the ledger's tables.
extern const char* const kBalancesStampSql;
// "lc_balances_basis" and its structure, declared beside it.
extern const char* const kBalancesBasisTable;
extern const char* const kBalancesBasisSql;

// Whether the open entries table's file holds the mark.
bool BalancesStamped(const TTable& entries);

// How far the open entries table's file vouches for its stored balances.
struct StoredBalances {
    enum class Trust {
        All,    // the mark
        Before, // the entries dated before `from`
        None,
    };
    Trust trust = Trust::None;
    QDate from;
};
StoredBalances StoredBalancesOf(const TTable& entries);

// Writes the mark and the record it stands on; called inside the
// transaction of the balances' last write. A file that lacks the tables
// (declared by nobody in this process) is left without them.
void StampBalances(const TTable& entries);
// Deletes the mark and what it stands on: a change to the rules of the
// balances that writes no entry (a reopened period).
void ClearBalancesStamp(ExtraTables& file);

// The watcher that deletes the mark at every write to the entries.
std::unique_ptr<RowWriteWatcher> NewBalancesStampWatcher();
