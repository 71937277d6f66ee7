/*
 * Creates a folder path one level at a time, so that each new level gets owner-only rights.
 */
#include "data/private_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

bool MakePrivateFolder(const QString& path)
{
    // Parents come first: with only /a present, /a/b/c gives /a/b, then /a/b/c.
    QStringList missing;
    for (QFileInfo at(QFileInfo(path).absoluteFilePath()); !at.exists() && !at.isSymLink();
         at = QFileInfo(at.absolutePath()))
        missing.prepend(at.absoluteFilePath());
    for (const QString& folder : missing)
        if (!QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
    return QFileInfo(path).isDir();
}
