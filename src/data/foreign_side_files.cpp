/*
 * Asks, for each table, which files beside it do not belong to it, and moves them into one dated
 * folder, giving one notice per file moved. It has to run before the tables are opened, since
 * opening could apply such a file to its table.
 */
#include "data/foreign_side_files.h"

#include "data/folder_switch.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/side_files.h"

#include <QDir>
#include <QFile>

QStringList SetAsideForeignSideFiles(const QString& folder, const QStringList& passwords)
{
    const QDir dir(folder);
    QStringList notices;
    QString aside;
    for (const TableLayout& layout : InstallationLayouts()) {
        for (const ForeignSideFile& foreign : ForeignSideFiles(dir.filePath(layout.fileName), passwords)) {
            // The folder is made at the first foreign file and shared by the rest, so a folder
            // without any gains nothing.
            if (aside.isEmpty()) {
                aside = dir.filePath(DatedFolderName(folder, QStringLiteral("arquivos-alheios-")));
                // Only the owner gets access. mkdir also fails when the name was taken after it
                // was chosen.
                if (!QDir().mkdir(aside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                    throw Exception(
                        QStringLiteral("não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(aside)));
            }
            // A failed move ends the whole pass, and files moved before it stay in the new folder.
            // QFile::rename does not overwrite a file already there.
            if (!QFile::rename(dir.filePath(foreign.name), QDir(aside).filePath(foreign.name)))
                throw Exception(QStringLiteral("O arquivo %1, ao lado da tabela %2, não pertence a ela: %3. Ele não "
                                               "pôde ser posto de lado em %4, e a tabela não foi aberta.")
                                    .arg(foreign.name, layout.fileName, foreign.why, QDir::toNativeSeparators(aside)));
            notices << QStringLiteral("O arquivo %1, ao lado da tabela %2, não pertence a ela: %3. Ele não foi "
                                      "aplicado à tabela; foi posto em %4.")
                           .arg(foreign.name, layout.fileName, foreign.why, QDir::toNativeSeparators(aside));
        }
    }
    return notices;
}
