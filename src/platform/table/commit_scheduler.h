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
#include <memory>

class TableFile;

// Commits every open batch now. A failure is reported through the failure
// handler, never thrown: the caller may be the event loop.
void CommitPendingWrites();

// Receives the text of a commit that failed (the rows of that batch are
// lost). The default writes it to the standard error.
void SetCommitFailureHandler(std::function<void(const QString& message)> handler);

// While a hold lives on the user-interface thread, closing a table leaves
// its file's batch open instead of committing it: a routine that closes and
// reopens a table between its steps writes its rows in one commit. Release
// commits the batches of the files closed meanwhile, raising as Close would;
// a hold that ends without it (an error on the way) leaves them to the event
// loop. Holds nest; the outermost one commits.
class CloseCommitHold {
public:
    CloseCommitHold();
    ~CloseCommitHold();
    CloseCommitHold(const CloseCommitHold&) = delete;
    CloseCommitHold& operator=(const CloseCommitHold&) = delete;
    void Release();

private:
    bool m_released = false;
};

namespace CommitScheduler {

// Whether a table being closed leaves its file's commit to a hold; if so the
// hold takes the file.
bool HoldsCloseCommit(const std::shared_ptr<TableFile>& file);

// True when commits can wait for the event loop: an application object
// exists and the caller runs on its thread.
bool Available();
void Enlist(TableFile* file);
void Withdraw(TableFile* file);

} // namespace CommitScheduler
