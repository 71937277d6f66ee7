#include "app/backup_at_exit.h"

#include "data/daily_backups.h"
#include "platform/forms/application.h"
#include "platform/forms/clock.h"
#include "platform/table/commit_scheduler.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"

void BackUpAtExit(const QString& folder)
{
    try {
        CommitPendingWrites();
        KeepDailyBackup(folder, Session.Passwords(), Clock::Today());
    } catch (const Exception& e) {
        Application->MessageBox(QStringLiteral("A cópia de segurança automática não foi feita: %1").arg(e.Message()),
                                QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONWARNING);
    }
}
