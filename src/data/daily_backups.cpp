/*
 * Writes an archive named after the given day unless that name exists, then trims the folder to
 * the limit. Trimming comes after writing, so the new archive counts, and it also runs on a day
 * that writes nothing.
 */
#include "data/daily_backups.h"

#include "data/installation_backup.h"
#include "data/private_folder.h"
#include "platform/errors/errors.h"

#include <QDir>
#include <QFileInfo>

QString KeepDailyBackup(const QString& folder, const QStringList& passwords, const QDate& today,
                        const std::atomic<bool>* cancelled)
{
    const QDir backups(QDir(folder).filePath(QStringLiteral("backups")));
    if (!MakePrivateFolder(backups.path()))
        throw Exception(
            QStringLiteral("não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(backups.path())));
    const QString name = QStringLiteral("livrocaixa-%1.tar").arg(today.toString(QStringLiteral("yyyy-MM-dd")));
    // The names sort by date.
    const auto archives = [&] {
        // The escaped question marks keep the compiler from reading a trigraph in the pattern.
        // Files of another name shape are neither counted nor removed.
        return backups.entryList({QStringLiteral("livrocaixa-\?\?\?\?-\?\?-\?\?.tar")}, QDir::Files, QDir::Name);
    };
    QString written;
    if (!QFileInfo::exists(backups.filePath(name))) {
        try {
            WriteInstallationBackup(folder, backups.filePath(name), passwords, cancelled);
        } catch (const EAbort&) {
            // Caught first, so a cancelled backup reaches the caller unchanged, without the
            // sentence about earlier copies.
            throw;
        } catch (const Exception& e) {
            // A backup refused (a damaged table) takes none of the earlier ones with it.
            if (archives().isEmpty())
                throw;
            throw Exception(QStringLiteral("%1 As cópias dos dias anteriores continuam em %2.")
                                .arg(e.Message(), QDir::toNativeSeparators(backups.path())));
        }
        written = backups.filePath(name);
    }
    QStringList kept = archives();
    // With eight archives and a limit of seven, the first name goes. A failed removal cannot loop
    // forever, as the list shrinks anyway.
    while (kept.size() > kDailyBackupsKept)
        QFile::remove(backups.filePath(kept.takeFirst()));
    return written;
}
