#pragma once
// The import of a statement's ticked lines into the entries table, in one
// write: every ticked line that was not imported before becomes one entry
//   Data = the posting date, Historico = the line's history (cut to the
//   field on a word, control characters as blanks), Docto = its document,
//   VrEntrada = a credit, VrSaida = a debit,
// and its origin goes into the origin table, in the same transaction: all of
// them or, when anything fails (a full disk, a locked file, a line dated in
// a closed period), none, with the cause raised. The entries are on the
// record of changes as an import of the statement, with one record more
// that sums it up. The running balances are then brought up to date, as
// after any change to the entries.

#include "statements/statement.h"
#include "statements/statement_progress.h"

#include <QDate>
#include <QString>

class TTable;

struct ImportResult {
    int imported = 0;        // entries made
    int alreadyImported = 0; // lines left out: imported before
    int duplicatesLeft = 0;  // possible duplicates left unticked
    int otherLeft = 0;       // new lines the user unticked
    Money in;                // the sum of the entries made, credits
    Money out;               // and debits (above zero)
};

// The result an import of these lines would have, writing nothing (for
// a dry run and for the window's totals).
ImportResult PlannedImport(const Statement& statement);

// Raises EClosedPeriod (ledger/closed_period_error.h), naming the file and
// the line, when a line the import would take is dated on or before
// `closedThrough` (the installation's closing date; null when nothing is
// closed).
void RequireOpenLines(const Statement& statement, const QDate& closedThrough);

// `entries` is the installation's entries table, open; it is left open.
// Raises what the write raises (EStorageError naming the cause, the closed
// period's refusal); nothing is written then.
ImportResult ImportStatementLines(TTable* entries, const Statement& statement, const StatementProgress& progress = {});

// "3 lançamentos novos, 2 já importados, 1 possível duplicata não importada; entradas 1.234,56, saídas 78,90"
QString ImportSummaryText(const ImportResult& result);

// The account of the statement imported last into this installation; empty
// when none was.
QString LastImportedAccount(TTable* entries);
