/*
 * Commits pending writes and then copies the company's folder, either directly or, at exit, on a
 * worker thread while an event loop runs here. The worker reports back through an optional message
 * and a queued quit of that loop; a quit signal reaches it through the atomic quitAsked. Failures
 * end in a message box, not in an exception to the caller.
 */
#include "app/backup_at_exit.h"

#include "data/daily_backups.h"
#include "data/exit_backup_mark.h"
#include "platform/forms/application.h"
#include "platform/forms/clock.h"
#include "platform/table/commit_scheduler.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QWidget>

#include <atomic>
#include <csignal>
#include <optional>
#include <thread>

namespace {

// Set by a quit signal while the backup at exit runs.
std::atomic<bool> quitAsked{false};

// Runs as a signal handler, where little is allowed: it only stores the flag, which the backup is
// handed.
void askQuit(int)
{
    quitAsked.store(true);
}

// The quit signals abandon the backup while the object lives; their former
// handling comes back after it.
class QuitSignalsAbandon {
public:
    QuitSignalsAbandon()
    {
        // Cleared before the handlers are set; afterwards, it could wipe out a signal just
        // received.
        quitAsked.store(false);
        struct sigaction action {};
        action.sa_handler = askQuit;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &m_former[i]);
    }
    ~QuitSignalsAbandon()
    {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &m_former[i], nullptr);
    }
    QuitSignalsAbandon(const QuitSignalsAbandon&) = delete;
    QuitSignalsAbandon& operator=(const QuitSignalsAbandon&) = delete;

private:
    static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    struct sigaction m_former[std::size(kSignals)]{};
};

void tellFailure(const QString& message)
{
    Application->MessageBox(QStringLiteral("A cópia de segurança automática não foi feita: %1").arg(message),
                            QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONWARNING);
}

} // namespace

void BackUpCompany(const QString& folder)
{
    try {
        CommitPendingWrites();
        KeepDailyBackup(folder, Session.Passwords(), Clock::Today());
    } catch (const Exception& e) {
        tellFailure(e.Message());
    }
}

void BackUpAtExit(const QString& folder)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    try {
        // Done on this thread before the worker starts. If it fails no copy is made, as it would
        // lack saved entries.
        CommitPendingWrites();
    } catch (const Exception& e) {
        tellFailure(e.Message());
        return;
    }
    const QuitSignalsAbandon abandon;
    // A program started on the folder meanwhile waits for the copy.
    const ExitBackupMark mark(folder);
    // Read here so that the worker uses its own values and not the session.
    const QStringList passwords = Session.Passwords();
    const QDate today = Clock::Today();
    std::optional<QString> failure;
    QEventLoop loop;
    // No exception may leave a thread's function, or the program is terminated; the worker turns a
    // failure into text instead.
    std::thread worker([&] {
        try {
            KeepDailyBackup(folder, passwords, today, &quitAsked);
        } catch (const EAbort&) {
            // Abandoned: nothing to say to a session that is ending.
        } catch (const Exception& e) {
            failure = e.Message();
        }
        // Queued, so it also works when the copy ends before exec starts: the call waits for the
        // loop, while a direct quit would be lost.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // After the join the worker no longer writes the failure, so it is read without a lock.
    worker.join();
    if (failure)
        tellFailure(*failure);
}
