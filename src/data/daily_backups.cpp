/*
 * Makes sure the given day has its archive in the backups folder, then trims that folder by name.
 */
#include "data/daily_backups.h"

#include "data/installation_backup.h"
#include "platform/table/errors.h"

#include <QDir>
#include <QFileInfo>

QString KeepDailyBackup(const QString& folder, const QStringList& passwords, const QDate& today)
{
    const QDir backups(QDir(folder).filePath(QStringLiteral("backups")));
    if (!QDir().mkpath(backups.path()))
        throw Exception(
            QStringLiteral("não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(backups.path())));
    const QString name = QStringLiteral("livrocaixa-%1.tar").arg(today.toString(QStringLiteral("yyyy-MM-dd")));
    QString written;
    // If writing fails the exception leaves here, before the trimming, so no older archive is lost
    // for a new one that was not made.
    if (!QFileInfo::exists(backups.filePath(name))) {
        WriteInstallationBackup(folder, backups.filePath(name), passwords);
        written = backups.filePath(name);
    }
    // The names sort by date.
    QStringList kept =
        backups.entryList({QStringLiteral("livrocaixa-\?\?\?\?-\?\?-\?\?.tar")}, QDir::Files, QDir::Name);
    // With eight archives one goes and seven stay. takeFirst shortens the list even when the
    // removal fails, so the loop ends.
    while (kept.size() > kDailyBackupsKept)
        QFile::remove(backups.filePath(kept.takeFirst()));
    return written;
}
