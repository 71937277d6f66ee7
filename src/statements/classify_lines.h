#pragma once
// What each line of a statement is to an installation, before an import:
// - AlreadyImported: the origin table (statement_origins.h) holds the same
//   line of the same account: same bank id, date, amount, text and
//   occurrence (statement_identity.h). Never imported again.
// - PossibleDuplicate: not imported before, but an entry typed by hand (one
//   no import made) has the same amount on the same side, dated at most
//   kDuplicateDays from the line; each such entry answers for one line only,
//   the nearest in date. Unticked: the user decides.
// - New otherwise, ticked.
// Reads the entries dated near the statement's lines only, on a read-only
// connection of its own, so it may run on a worker thread: what the program
// has written but not yet committed (CommitPendingWrites) is not seen.

#include "statements/statement.h"
#include "statements/statement_progress.h"

#include <QStringList>

#include <atomic>

inline constexpr int kDuplicateDays = 3;

// `entriesPath` is the installation's entries file ("Movtos.DB"), opened
// with the first of the passwords that opens it. Raises what opening it
// raises (EStorageError naming the cause); EAbort once `cancelled` is set.
void ClassifyLines(const QString& entriesPath, const QStringList& passwords, Statement& statement,
                   const StatementProgress& progress = {}, const std::atomic<bool>* cancelled = nullptr);
