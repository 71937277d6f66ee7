/*
 * Retries HoldPlace from a timer inside a local event loop, so the window keeps painting although
 * the function does not return. The loop ends on a hold, on an error other than EFolderBackingUp,
 * or on the user's cancel. These come back as the hold, a rethrown exception or nullptr.
 */
#include "app/exit_backup_wait.h"

#include "data/exit_backup_mark.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <exception>

namespace {

constexpr int kTryAgainMs = 100;

} // namespace

std::unique_ptr<PlaceHold> HoldAfterExitBackup(const QString& folder)
{
    // Minimum and maximum both 0 make the bar a busy indicator without a percentage.
    QProgressDialog window(ExitBackupNews(folder)
                               + QStringLiteral(".\nAguarde: o programa abre assim que ela terminar."),
                           QStringLiteral("Cancelar"), 0, 0);
    window.setWindowTitle(QStringLiteral("Alvorenta - Aguarde"));
    window.setMinimumDuration(0);
    window.setAutoReset(false);
    window.setAutoClose(false);
    std::unique_ptr<PlaceHold> hold;
    std::exception_ptr failure;
    QEventLoop loop;
    QTimer again;
    again.setInterval(kTryAgainMs);
    QObject::connect(&again, &QTimer::timeout, &loop, [&] {
        try {
            hold = HoldPlace(folder);
        } catch (const EFolderBackingUp&) {
            return; // still copying
        } catch (const Exception&) {
            // Kept until the loop has ended, because exceptions must not pass through Qt's event
            // loop.
            failure = std::current_exception();
        }
        loop.quit();
    });
    // "Cancelar", the window closed, or Esc.
    QObject::connect(&window, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    QObject::connect(&window, &QDialog::rejected, &loop, &QEventLoop::quit);
    window.show();
    again.start();
    loop.exec();
    again.stop();
    if (failure)
        std::rethrow_exception(failure);
    return hold;
}
