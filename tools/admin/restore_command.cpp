// livrocaixa-admin restore ARQUIVO PASTA: puts the tables of a backup, and
// the record of the last sheet printed it carries, in place of an
// installation's. The whole archive is checked before anything is
// replaced; the files it replaces are kept in a dated folder beside, and
// the switch is one step a crash cannot split (data/folder_switch.h).
// PASTA may be a server company's address: the archive is checked and
// extracted in a scratch folder of the system's, then its tables go onto
// the server by their rows and are switched in as one step, the tables
// replaced kept as a company of their own (data/backup_on_server.h).
// Tables that a backup made before the last rekey holds under an earlier
// table password get the current one, so that a restore never puts the
// installation back on an old key.

#include "admin_command.h"
#include "installation.h"

#include "data/backup_on_server.h"
#include "data/company_place.h"
#include "data/data_folder.h"
#include "data/folder_switch.h"
#include "data/installation_backup.h"
#include "data/private_folder.h"
#include "data/scratch_folder.h"
#include "data/sheet_record_file.h"
#include "data/table_layouts.h"
#include "ledger/change_context.h"
#include "platform/errors/errors.h"
#include "platform/table/rekey_table_file.h"
#include "platform/table/table_password.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// The restore on record in the restored entries, before they are put in place.
void recordRestore(const QString& entries, const QStringList& passwords, const QFileInfo& archive)
{
    RecordChangeIn(entries, passwords, ChangeKind::Restore,
                   QStringLiteral("da cópia %1").arg(QDir::toNativeSeparators(archive.absoluteFilePath())));
}

int restoreOntoServer(const QFileInfo& archive, const QString& place)
{
    HoldInstallation(place);
    const QStringList passwords = TablePasswordsKnown(); // the current one first
    const ScratchFolder scratch(QDir::tempPath(), QStringLiteral(".restauro-livrocaixa-"));
    const ExtractedBackup extracted = ExtractInstallationBackup(archive.absoluteFilePath(), scratch.Path(), passwords);
    recordRestore(scratch.FilePath(kMovtosFile), passwords, archive);
    const QString kept = PutBackupOnServer(place, scratch.Path(), extracted, passwords);
    std::printf("Tabelas restauradas em %s.\n", ShownPlace(place).toLocal8Bit().constData());
    if (!kept.isEmpty())
        std::printf("As tabelas que estavam lá ficaram na empresa %s do servidor.\n",
                    ShownPlace(kept).toLocal8Bit().constData());
    return 0;
}

int runRestore(const AdminArguments& args)
{
    const QFileInfo archive(args.At(0));
    if (!archive.isFile())
        throw Exception(QStringLiteral("o arquivo de cópia %1 não existe.").arg(QDir::toNativeSeparators(args.At(0))));
    if (IsServerPlace(args.At(1)))
        return restoreOntoServer(archive, RequirePlace(args.At(1)));
    const QFileInfo given(args.At(1));
    const bool made = !given.exists();
    if (made && !(given.absoluteDir().exists() && MakePrivateFolder(given.absoluteFilePath())))
        throw Exception(QStringLiteral("não foi possível criar a pasta %1 (a pasta acima dela existe?).")
                            .arg(QDir::toNativeSeparators(args.At(1))));
    const QString dir = RequireFolder(args.At(1));
    QString kept;
    QStringList rekeyed;
    try {
        HoldInstallation(dir);
        const QStringList passwords = TablePasswordsKnown(); // the current one first
        FolderSwitch change(dir);
        const ExtractedBackup extracted =
            ExtractInstallationBackup(archive.absoluteFilePath(), change.Scratch(), passwords);
        for (const QString& name : extracted.olderKey)
            RekeyTableFile(change.ScratchFile(name), passwords, passwords.first());
        rekeyed = extracted.olderKey;
        // The restore is on record in the restored entries, switched in with them.
        if (extracted.names.contains(kMovtosFile))
            recordRestore(change.ScratchFile(kMovtosFile), passwords, archive);
        // An archive without a sheet record leaves the folder's record in place.
        const bool replacesRecord =
            extracted.names.contains(kSheetRecordFile) && QFileInfo::exists(QDir(dir).filePath(kSheetRecordFile));
        if (!TablesIn(dir).isEmpty() || replacesRecord)
            kept = DatedFolderName(dir);
        change.Commit(extracted.names, kept);
    } catch (...) {
        if (made) {
            ReleaseInstallation();
            QDir(dir).removeRecursively();
        }
        throw;
    }
    std::printf("Tabelas restauradas em %s.\n", QDir::toNativeSeparators(dir).toLocal8Bit().constData());
    if (!rekeyed.isEmpty())
        std::printf("A cópia estava cifrada com uma senha anterior das tabelas (%s); as tabelas restauradas "
                    "foram cifradas de novo com a senha atual.\n",
                    rekeyed.join(QStringLiteral(", ")).toLocal8Bit().constData());
    if (!kept.isEmpty())
        std::printf("As tabelas que estavam lá ficaram em %s.\n",
                    QDir::toNativeSeparators(QDir(dir).filePath(kept)).toLocal8Bit().constData());
    return 0;
}

const AdminCommandRegistration kRestore{
    {"restore",
     "põe as tabelas de um arquivo de cópia no lugar das de uma instalação (as atuais ficam guardadas)",
     {{"ARQUIVO", "o arquivo de cópia feito por backup"},
      {"PASTA", "a pasta da instalação, ou o endereço da empresa no servidor; é criada quando não existe"}},
     {},
     runRestore}};

} // namespace
