/*
 * Looks for the manual relative to the program's own folder and counts it as present only when
 * index.html is there.
 */
#include "help/manual_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ManualFolder()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/livrocaixa/manual"));
    if (!QFileInfo::exists(folder.filePath(QStringLiteral("index.html"))))
        return {};
    return folder.canonicalPath() + u'/';
}
