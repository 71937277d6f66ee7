/*
 * Turns the kind of file system a folder is on into one of three outcomes: nothing to do,
 * exclusive mode registered, or an exception.
 */
#include "data/one_computer_folder.h"

#include "platform/errors/errors.h"
#include "platform/table/exclusive_folders.h"

#include <QDir>
#include <QFileInfo>

void RequireOneComputerFolder(const QString& folder, const FileSystemProbe& probe)
{
    // An empty name means the kind does not count as shared, so the marker file is not even looked
    // for.
    const QString shared = SharedFileSystemName(probe(folder));
    if (shared.isEmpty())
        return;
    // Only the marker's existence counts; its content is not read, so the empty file that touch
    // makes is enough.
    if (QFileInfo::exists(QDir(folder).filePath(kOneComputerFile))) {
        OpenTablesExclusivelyIn(folder);
        return;
    }
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    // One arg call fills all four places, so a "%1" inside a folder's name is not taken for a
    // placeholder.
    throw Exception(
        QStringLiteral(
            "A pasta %1 está num sistema de arquivos compartilhado (%2), que outros computadores podem usar ao "
            "mesmo tempo. As tabelas guardam as últimas gravações num registro cujo índice fica na memória de um "
            "só computador: dois computadores gravando nessa pasta podem danificá-las. Para várias estações, use o "
            "modo escritório, com as tabelas num servidor (em preparo). Se só este computador usa essa pasta, crie "
            "nela o arquivo %3 (por exemplo: touch \"%4\"); as tabelas serão então abertas em modo exclusivo.")
            .arg(shown, shared, kOneComputerFile, QDir::toNativeSeparators(QDir(folder).filePath(kOneComputerFile))));
}
