#pragma once
// When batch transactions of the table files are committed.
//
// A file opens its batch transaction at its first access and enlists here.
// Every enlisted file commits when the user-interface thread's event
// dispatcher is about to block waiting for events
// (QAbstractEventDispatcher::aboutToBlock): the end of the handler that
// posted the rows, of the loop that wrote a million balances, of a modal
// message box's first paint. A process killed after that loses nothing it
// posted. Programs that never run an event loop (the admin tool, the
// benchmarks) call CommitPendingWrites themselves; closing a table commits
// its file too.

#include <QString>

#include <functional>

class TableFile;

// Commits every open batch now. A failure is reported through the failure
// handler, never thrown: the caller may be the event loop.
void CommitPendingWrites();

// Receives the text of a commit that failed (the rows of that batch are
// lost). The default writes it to the standard error.
void SetCommitFailureHandler(std::function<void(const QString& message)> handler);

namespace CommitScheduler {

// True when commits can wait for the event loop: an application object
// exists and the caller runs on its thread.
bool Available();
void Enlist(TableFile* file);
void Withdraw(TableFile* file);

} // namespace CommitScheduler
