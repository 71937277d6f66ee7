/*
 * Tells the table layer, once per process, which extra tables the entries file carries and which
 * watchers follow its writes. The layout must stay in step with the queries that use it: days are
 * stored as Julian day numbers, and lc_closing.reopened stays NULL while a closing stands.
 */
#include "ledger/ledger_tables.h"

#include "ledger/balances_stamp.h"
#include "ledger/entries_watcher.h"
#include "platform/table/extra_tables.h"
#include "platform/table/row_write_watch.h"

const QString kLedgerFile = QStringLiteral("Movtos.DB");

void RegisterLedger()
{
    // The initialiser of a static local runs once, even with several threads calling, so further
    // calls register nothing again.
    static const bool registered = [] {
        DeclareExtraTables(
            kLedgerFile,
            {
                {QStringLiteral("lc_audit"),
                 "CREATE TABLE lc_audit(id INTEGER PRIMARY KEY, moment TEXT NOT NULL, os_user TEXT NOT NULL, "
                 "host TEXT NOT NULL, kind TEXT NOT NULL, entry INTEGER, before TEXT, after TEXT, "
                 "detail TEXT NOT NULL, hash TEXT NOT NULL);"
                 "CREATE INDEX lc_audit_entry ON lc_audit(entry);"},
                {QStringLiteral("lc_closing"),
                 "CREATE TABLE lc_closing(id INTEGER PRIMARY KEY, through INTEGER NOT NULL, seal TEXT NOT NULL, "
                 "entries INTEGER NOT NULL, audit INTEGER NOT NULL, reopened INTEGER);"},
                {QStringLiteral("lc_seal_entries"),
                 "CREATE TABLE lc_seal_entries(closing INTEGER NOT NULL, entry INTEGER NOT NULL, day INTEGER NOT NULL, "
                 "digest TEXT NOT NULL, PRIMARY KEY(closing, day, entry)) WITHOUT ROWID;"},
                {QStringLiteral("lc_reversals"),
                 "CREATE TABLE lc_reversals(original INTEGER PRIMARY KEY, reversal INTEGER NOT NULL UNIQUE, "
                 "reason TEXT NOT NULL);"},
                {QString::fromLatin1(kBalancesStampTable), kBalancesStampSql},
                {QString::fromLatin1(kBalancesBasisTable), kBalancesBasisSql},
            });
        // A function is registered rather than a watcher, as each entries watcher keeps queries
        // and a log tied to one file.
        WatchRowWrites(kLedgerFile, [] { return NewEntriesWatcher(); });
        WatchRowWrites(kLedgerFile, [] { return NewBalancesStampWatcher(); });
        return true;
    }();
    (void)registered;
}
