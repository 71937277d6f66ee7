/*
 * Keeps one process-wide list of folders behind a mutex and tells which SQLite layer a table path
 * takes. Both functions reduce folders to the same canonical form, so a symbolic link matches its
 * target.
 */
#include "platform/table/exclusive_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <mutex>

namespace {

std::mutex& foldersMutex()
{
    static std::mutex mutex;
    return mutex;
}

QStringList& folders()
{
    static QStringList list;
    return list;
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist; the cleaned absolute path is
    // then the key.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : canonical;
}

} // namespace

void OpenTablesExclusivelyIn(const QString& folder)
{
    const QString key = canonicalFolder(folder);
    const std::lock_guard<std::mutex> lock(foldersMutex());
    if (!folders().contains(key))
        folders() << key;
}

const char* TableFileLayer(const QString& path)
{
    const std::lock_guard<std::mutex> lock(foldersMutex());
    if (folders().isEmpty())
        return nullptr;
    // The folder's own scratch folders too, where new tables are built.
    const QString at = canonicalFolder(QFileInfo(path).absolutePath());
    // The slash keeps siblings out: with "/data/a" listed, "/data/a/tmp" matches and "/data/ab"
    // does not.
    for (const QString& folder : folders())
        if (at == folder || at.startsWith(folder + u'/'))
            return "unix-excl";
    return nullptr;
}
