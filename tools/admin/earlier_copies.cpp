/*
 * Finds the copies of the tables inside an installation folder by their names, then rekeys or
 * deletes them. FindEarlierCopies takes the list once, and the other functions work from that list
 * without searching again. Rekeying and removing go on past a failure and collect a sentence for
 * it, so an empty result means that nothing failed.
 */
#include "earlier_copies.h"

#include "data/installation_backup.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/rekey_table_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// filePath joins the names without resolving them, so the paths come out absolute when the
// folder's own path is.
QStringList absolute(const QDir& folder, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << folder.filePath(name);
    return paths;
}

// The tables a folder of replaced tables holds: some of the four, or all.
QStringList tablesIn(const QString& folder)
{
    // Goes by the known table names, not by what lies in the folder, so other files there are left
    // out of a rekey.
    QStringList paths;
    for (const TableLayout& layout : InstallationLayouts())
        if (const QString path = QDir(folder).filePath(layout.fileName); QFileInfo::exists(path))
            paths << path;
    return paths;
}

} // namespace

QString EarlierCopies::Summary() const
{
    // A single folder is named, several are only counted. With no copies at all the text is empty.
    QStringList parts;
    if (archives.size() == 1)
        parts << QStringLiteral("1 cópia automática em backups");
    else if (!archives.isEmpty())
        parts << QStringLiteral("%1 cópias automáticas em backups").arg(archives.size());
    if (keptFolders.size() == 1)
        parts << QStringLiteral("1 pasta %1").arg(QFileInfo(keptFolders.first()).fileName());
    else if (!keptFolders.isEmpty())
        parts << QStringLiteral("%1 pastas tabelas-anteriores-…").arg(keptFolders.size());
    return parts.join(QStringLiteral(", "));
}

EarlierCopies FindEarlierCopies(const QString& dir)
{
    const QDir folder(dir);
    const QDir backups(folder.filePath(QStringLiteral("backups")));
    EarlierCopies copies;
    // The question marks are escaped because two of them before a hyphen would form a trigraph.
    // Sorting by name puts the oldest first, since the date in the name starts with the year and
    // has fixed width.
    copies.archives = absolute(
        backups, backups.entryList({QStringLiteral("livrocaixa-\?\?\?\?-\?\?-\?\?.tar")}, QDir::Files, QDir::Name));
    copies.keptFolders =
        absolute(folder, folder.entryList({QStringLiteral("tabelas-anteriores-*")}, QDir::Dirs, QDir::Name));
    return copies;
}

QStringList RekeyEarlierCopies(const EarlierCopies& copies, const QStringList& passwords, const QString& newPassword)
{
    QStringList failures;
    for (const QString& archive : copies.archives) {
        try {
            RekeyInstallationBackup(archive, passwords, newPassword);
        } catch (const Exception& e) {
            failures << QStringLiteral("%1 não recebeu a nova senha: %2").arg(nativePath(archive), e.Message());
        }
    }
    for (const QString& folder : copies.keptFolders) {
        for (const QString& table : tablesIn(folder)) {
            // Caught table by table, so one that fails does not keep the others in its folder from
            // getting the new password.
            try {
                RekeyTableFile(table, passwords, newPassword);
            } catch (const Exception& e) {
                failures << QStringLiteral("%1 não recebeu a nova senha: %2").arg(nativePath(table), e.Message());
            }
        }
    }
    return failures;
}

QStringList RemoveEarlierCopies(const EarlierCopies& copies)
{
    QStringList failures;
    for (const QString& archive : copies.archives)
        if (!QFile::remove(archive))
            failures << QStringLiteral("%1 não pôde ser apagada.").arg(nativePath(archive));
    // removeRecursively keeps deleting after a failure, so a folder reported here may already have
    // lost some of its files.
    for (const QString& folder : copies.keptFolders)
        if (!QDir(folder).removeRecursively())
            failures << QStringLiteral("%1 não pôde ser apagada inteira.").arg(nativePath(folder));
    return failures;
}
