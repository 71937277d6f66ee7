/*
 * Keeps a list of files whose batch is open and commits them when the event dispatcher of the
 * application's thread is about to block. Enlist adds a file and sets up that connection on its
 * first call; Withdraw takes a file off again. Holds are a counter with a second list beside it:
 * HoldsCloseCommit keeps a closing file there while the counter is above zero, and the outermost
 * Release commits what was gathered. None of this state has a lock, so calls belong on the
 * application's thread, which Available tests.
 */
#include "platform/table/commit_scheduler.h"

#include "platform/errors/errors.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_file.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Both outlive every static: files still open at exit commit from their
// destructors and withdraw from here.
std::vector<TableFile*>& pending()
{
    static auto* files = new std::vector<TableFile*>; // enlisted, in order of their first access
    return *files;
}

std::function<void(const QString&)>& failureHandler()
{
    static auto* handler = new std::function<void(const QString&)>(
        [](const QString& message) { std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData()); });
    return *handler;
}

bool hooked = false; // connected to the dispatcher's aboutToBlock

int holds = 0; // CloseCommitHold objects alive
std::vector<std::shared_ptr<TableFile>>& heldFiles()
{
    static auto* files = new std::vector<std::shared_ptr<TableFile>>; // closed while held
    return *files;
}

void hookEventLoop()
{
    if (hooked)
        return;
    // The application object and its dispatcher must exist by now, as Available checks; neither is
    // tested here. The direct connection runs the commits inside the signal, before the thread
    // sleeps.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread());
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, &CommitPendingWrites,
                     Qt::DirectConnection);
    hooked = true;
}

} // namespace

void CommitPendingWrites()
{
    // A commit may withdraw the file from the list; work on a copy.
    const std::vector<TableFile*> files = pending();
    for (TableFile* file : files) {
        // Each file has its own try, so one failed commit does not keep the files after it from
        // committing.
        try {
            file->commit();
        } catch (const EStorageError& e) {
            failureHandler()(QStringLiteral("As últimas alterações em %1 não foram gravadas: %2; %3.")
                                 .arg(file->fileName(), FaultWords(e.Fault()), FaultAdvice(e.Fault())));
        } catch (const Exception& e) {
            failureHandler()(QStringLiteral("As últimas alterações em %1 não foram gravadas: %2")
                                 .arg(file->fileName(), e.Message()));
        }
    }
}

void SetCommitFailureHandler(std::function<void(const QString& message)> handler)
{
    failureHandler() = std::move(handler);
}

CloseCommitHold::CloseCommitHold()
{
    ++holds;
}

CloseCommitHold::~CloseCommitHold()
{
    // After Release the count is already lowered; lowering it again would end an outer hold early.
    if (!m_released && --holds == 0)
        heldFiles().clear(); // their batches wait for the event loop
}

void CloseCommitHold::Release()
{
    if (m_released)
        return;
    m_released = true;
    // With two nested holds the inner Release takes the count from 2 to 1 and returns; the outer
    // one reaches 0 and commits the files of both.
    if (--holds > 0)
        return;
    // The list is emptied before the first commit, so an exception leaves no file behind for the
    // next hold. The local pointers keep the files alive during the loop.
    const std::vector<std::shared_ptr<TableFile>> files = std::move(heldFiles());
    heldFiles().clear();
    for (const std::shared_ptr<TableFile>& file : files)
        file->commit();
}

namespace CommitScheduler {

bool HoldsCloseCommit(const std::shared_ptr<TableFile>& file)
{
    if (holds == 0 || !Available())
        return false;
    auto& files = heldFiles();
    if (std::find(files.begin(), files.end(), file) == files.end())
        files.push_back(file);
    return true;
}

bool Available()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread()
           && QAbstractEventDispatcher::instance(app->thread()) != nullptr;
}

void Enlist(TableFile* file)
{
    hookEventLoop();
    auto& files = pending();
    if (std::find(files.begin(), files.end(), file) == files.end())
        files.push_back(file);
}

void Withdraw(TableFile* file)
{
    auto& files = pending();
    // Does nothing for a file that is not enlisted.
    files.erase(std::remove(files.begin(), files.end(), file), files.end());
}

} // namespace CommitScheduler
