/*
 * Picks the folder or server address a run works on and tells which tables a folder holds.
 * ChooseDataFolder tests its candidates in order and relies on TablesIn to recognise an
 * installation, as InstallationFolderOf does for a file the user names.
 */
#include "data/data_folder.h"

#include "data/company_place.h"
#include "data/folder_switch.h"
#include "data/table_layouts.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString withSeparator(const QString& folder)
{
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    return absolute.endsWith(u'/') ? absolute : absolute + u'/';
}

} // namespace

QString InstallationFolderOf(const QString& given)
{
    const QFileInfo named(given);
    if (named.isDir())
        return given;
    if (!named.exists())
        return {};
    // Links are resolved first, so a link to a table leads to the folder of the real file and not
    // to the one holding the link.
    const QString folder = QFileInfo(named.canonicalFilePath()).absolutePath();
    return TablesIn(folder).isEmpty() ? QString() : folder;
}

QStringList TablesIn(const QString& folder)
{
    QStringList present;
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString path = QDir(folder).filePath(layout.fileName);
        // A link counts, even one that leads nowhere: opening it says what is wrong.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink() || QFileInfo::exists(path + QStringLiteral("-wal")))
            present << layout.fileName;
    }
    return present;
}

QString UserDataFolder()
{
    return withSeparator(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                         + QStringLiteral("/livrocaixa"));
}

QString ChooseDataFolder(const QString& commandLineFolder, const QString& programFolder)
{
    if (IsServerPlace(commandLineFolder))
        return commandLineFolder; // an address keeps its text: it is the company's name
    if (!commandLineFolder.isEmpty())
        return withSeparator(commandLineFolder);
    // A killed switch may have moved the old tables away before the new ones came in. Its journal
    // still marks the folder as an installation, so the run comes back here to finish it.
    if (!TablesIn(programFolder).isEmpty() || SwitchPending(programFolder))
        return withSeparator(programFolder);
    return UserDataFolder();
}
