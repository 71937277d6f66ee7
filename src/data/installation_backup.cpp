#include "data/installation_backup.h"

#include "data/scratch_folder.h"
#include "data/sheet_record_file.h"
#include "data/table_layouts.h"
#include "data/table_copy_check.h"
#include "data/tar_archive.h"
#include "platform/table/backup_table_file.h"
#include "platform/errors/errors.h"
#include "platform/table/rekey_table_file.h"
#include "platform/table/storage_fault.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace {

const QString kManifest = QStringLiteral("manifesto.json");
// The manifest's entry for the record of the last sheet printed; archives
// made while the installation had printed no sheet (or before the record was
// carried) have none.
const QString kSheetRecordKey = QStringLiteral("folhas");
constexpr int kFormat = 1;
// A manifest lists five files in well under a kilobyte; a member named so
// that is much larger is not one, and is never read into memory.
constexpr qint64 kManifestLimit = 64 * 1024;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString sha256Of(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw Exception(QStringLiteral("não foi possível ler %1.").arg(native(path)));
    return QString::fromLatin1(hash.result().toHex());
}

QJsonObject entryFor(const QString& path)
{
    return {{QStringLiteral("arquivo"), QFileInfo(path).fileName()},
            {QStringLiteral("bytes"), QFileInfo(path).size()},
            {QStringLiteral("sha256"), sha256Of(path)}};
}

QJsonObject tableEntryFor(const QString& path, qint64 rows)
{
    QJsonObject entry = entryFor(path);
    entry.insert(QStringLiteral("linhas"), rows);
    return entry;
}

QJsonObject parseManifest(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(QStringLiteral("%1 está ilegível").arg(kManifest));
    return document.object();
}

// The scratch folder beside where the archive goes: the copies and the
// archive are made there, so that a full disk shows before the archive is
// written and the archive appears by a rename; a killed run's scratch
// folder goes with the next one.
std::unique_ptr<ScratchFolder> scratchBeside(const QString& archive)
{
    return std::make_unique<ScratchFolder>(QFileInfo(archive).absolutePath(), QStringLiteral(".copia-livrocaixa-"));
}

// Writes the archive from the files in the scratch folder that the manifest
// lists, the manifest first, and moves it over `archive` in one step (the
// caller decided that a file there may go).
void writeArchive(const QString& archive, const ScratchFolder& copies, const QJsonObject& manifest)
{
    const QString written = copies.FilePath(QStringLiteral("copia.tar"));
    QSaveFile out(written);
    // Why the archive could not be written, from the system's error or what the folder shows.
    const auto failed = [&] {
        const int error = errno;
        StorageFault fault = out.error() == QFileDevice::ResourceError ? StorageFault::DiskFull : FaultOfErrno(error);
        if (fault == StorageFault::Other)
            fault = FolderWriteFault(copies.Path());
        return EStorageError(fault,
                             FailureText(QStringLiteral("não foi possível gravar %1").arg(native(archive)), fault));
    };
    if (!out.open(QIODevice::WriteOnly))
        throw failed();
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    try {
        TarWriter tar(out);
        tar.AddBytes(kManifest, QJsonDocument(manifest).toJson());
        for (const TableLayout& layout : InstallationLayouts())
            tar.AddFile(layout.fileName, copies.FilePath(layout.fileName));
        if (manifest.contains(kSheetRecordKey))
            tar.AddFile(kSheetRecordFile, copies.FilePath(kSheetRecordFile));
        tar.Finish();
    } catch (const EStorageError& e) {
        // Said of the archive the user named, not of its scratch copy.
        throw EStorageError(e.Fault(),
                            FailureText(QStringLiteral("não foi possível gravar %1").arg(native(archive)), e.Fault()));
    }
    if (!out.commit())
        throw failed();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(written).toStdString(), QFile::encodeName(archive).toStdString(), error);
    if (error)
        throw Exception(QStringLiteral("não foi possível gravar %1 (a pasta permite gravação?).").arg(native(archive)));
}

// A table the backup will not copy, and what to do about it.
Exception refusedTable(const QString& folder, const QString& fileName, const TableCopyCheck& found)
{
    const QString check =
        QStringLiteral("livrocaixa-admin check %1 mostra o estado de cada tabela.").arg(native(folder));
    return Exception(QStringLiteral("a tabela %1 de %2 %3; nenhuma cópia foi gravada. %4")
                         .arg(fileName, native(folder), found.problem,
                              found.damaged
                                  ? QStringLiteral("Restaure-a de uma cópia de segurança anterior; %1").arg(check)
                                  : QStringLiteral("O comando %1").arg(check)));
}

// The copy of one table, made in `copy` and checked as a restore checks it.
// Returns its rows.
qint64 copyTable(const QString& folder, const TableLayout& layout, const QStringList& passwords, const QString& copy)
{
    const QString source = QDir(folder).filePath(layout.fileName);
    qint64 rows = 0;
    try {
        rows = BackupTableFile(source, passwords, copy);
    } catch (const Exception&) {
        // A page that cannot be read stops the copy: the file says whether it is damaged.
        if (const TableCopyCheck found = CheckTableCopy(source, layout, passwords); !found.problem.isEmpty())
            throw refusedTable(folder, layout.fileName, found);
        throw;
    }
    if (const TableCopyCheck found = CheckTableCopy(copy, layout, passwords); !found.problem.isEmpty())
        throw refusedTable(folder, layout.fileName, found);
    return rows;
}

// Runs a read of the archive or a write of its members: a failure says
// that nothing changed.
template <typename Work>
auto unchangedOnFailure(Work&& work)
{
    try {
        return work();
    } catch (const Exception& e) {
        throw Exception(e.Message() + QStringLiteral("; nada foi alterado."));
    }
}

// An archive checked and extracted, with its manifest.
struct CheckedBackup {
    QJsonObject manifest;
    ExtractedBackup extracted;
};

// ExtractInstallationBackup, keeping the manifest for a rewrite.
CheckedBackup extractChecked(const QString& archive, const QString& scratch, const QStringList& passwords)
{
    const auto refused = [&](const QString& why) {
        return Exception(QStringLiteral("o arquivo de cópia %1 não pode ser restaurado: %2; nada foi alterado.")
                             .arg(native(archive), why));
    };
    std::optional<TarReader> tar;
    unchangedOnFailure([&] { tar.emplace(archive); });

    // 1. The manifest, read into memory.
    const TarMember* listed = tar->Find(kManifest);
    if (!listed)
        throw refused(QStringLiteral("não tem %1").arg(kManifest));
    if (listed->size > kManifestLimit)
        throw refused(
            QStringLiteral("%1 tem %2 bytes, grande demais para um manifesto").arg(kManifest).arg(listed->size));
    CheckedBackup checked;
    try {
        checked.manifest = parseManifest(tar->Read(*listed));
    } catch (const Exception& e) {
        throw refused(e.Message());
    }
    const QJsonObject& manifest = checked.manifest;
    if (manifest.value(QStringLiteral("formato")).toInt() != kFormat)
        throw refused(QStringLiteral("formato desconhecido"));

    // 2. The files the manifest records, and no other member.
    QHash<QString, QJsonObject> tables;
    for (const QJsonValue& value : manifest.value(QStringLiteral("tabelas")).toArray())
        tables.insert(value.toObject().value(QStringLiteral("arquivo")).toString(), value.toObject());
    QList<std::pair<QString, QJsonObject>> expected;
    for (const TableLayout& layout : InstallationLayouts()) {
        if (!tables.contains(layout.fileName))
            throw refused(QStringLiteral("falta a tabela %1").arg(layout.fileName));
        expected.append({layout.fileName, tables.value(layout.fileName)});
    }
    if (manifest.contains(kSheetRecordKey))
        expected.append({kSheetRecordFile, manifest.value(kSheetRecordKey).toObject()});
    for (const TarMember& member : tar->Members())
        if (member.name != kManifest
            && std::none_of(expected.begin(), expected.end(), [&](const auto& e) { return e.first == member.name; }))
            throw refused(QStringLiteral("contém %1, que não é uma tabela do Livro Caixa").arg(member.name));

    // 3. Each one's size, then its contents, against the manifest, still
    //    with nothing written: a member larger than recorded is never read.
    for (const auto& [name, entry] : expected) {
        const TarMember* member = tar->Find(name);
        if (!member && name == kSheetRecordFile)
            throw refused(QStringLiteral("falta %1").arg(name));
        if (!member)
            throw refused(QStringLiteral("falta a tabela %1").arg(name));
        const qint64 recorded = entry.value(QStringLiteral("bytes")).toInteger(-1);
        if (member->size != recorded)
            throw refused(QStringLiteral("%1 tem %2 bytes no arquivo de cópia, e o manifesto registra %3")
                              .arg(name)
                              .arg(member->size)
                              .arg(recorded));
    }
    for (const auto& [name, entry] : expected)
        if (unchangedOnFailure([&] { return tar->Sha256(*tar->Find(name)); })
            != entry.value(QStringLiteral("sha256")).toString())
            throw refused(QStringLiteral("%1 não confere com o manifesto").arg(name));

    // 4. Extracted as checked; a member that changed since is refused all the same.
    const auto extract = [&](const QString& name) {
        try {
            return tar->CopyTo(*tar->Find(name), QDir(scratch).filePath(name));
        } catch (const EStorageError& e) {
            // The scratch folder is no place the user knows: the installation's folder is.
            throw Exception(
                QStringLiteral("o arquivo de cópia %1 não pôde ser extraído em %2: %3; %4; nada foi alterado.")
                    .arg(native(archive), native(QFileInfo(scratch).absolutePath()), FaultWords(e.Fault()),
                         FaultAdvice(e.Fault())));
        }
    };
    for (const auto& [name, entry] : expected) {
        if (extract(name) != entry.value(QStringLiteral("sha256")).toString())
            throw refused(QStringLiteral("%1 não confere com o manifesto").arg(name));
        checked.extracted.names << name;
    }

    // 5. Each table as the installation's: sound, its layout, its rows.
    for (const TableLayout& layout : InstallationLayouts()) {
        const TableCopyCheck found = CheckTableCopy(QDir(scratch).filePath(layout.fileName), layout, passwords);
        if (!found.problem.isEmpty())
            throw refused(QStringLiteral("a tabela %1 %2").arg(layout.fileName, found.problem));
        if (found.rows != tables.value(layout.fileName).value(QStringLiteral("linhas")).toInteger(-1))
            throw refused(QStringLiteral("a tabela %1 não tem as linhas do manifesto").arg(layout.fileName));
        if (found.olderKey)
            checked.extracted.olderKey << layout.fileName;
    }
    return checked;
}

} // namespace

QList<qint64> WriteInstallationBackup(const QString& folder, const QString& archive, const QStringList& passwords)
{
    const std::unique_ptr<ScratchFolder> copies = scratchBeside(archive);
    QJsonArray tables;
    QList<qint64> rows;
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString copy = copies->FilePath(layout.fileName);
        rows << copyTable(folder, layout, passwords, copy);
        tables << tableEntryFor(copy, rows.last());
    }
    // The record is rewritten whole by a rename, so a plain copy sees one
    // state of it; the archive holds that copy, as the manifest describes.
    const QString record = QDir(folder).filePath(kSheetRecordFile);
    const bool hasRecord = QFileInfo::exists(record);
    if (hasRecord && !QFile::copy(record, copies->FilePath(kSheetRecordFile)))
        throw Exception(QStringLiteral("não foi possível copiar %1.").arg(native(record)));
    QJsonObject manifest{{QStringLiteral("formato"), kFormat},
                         {QStringLiteral("programa"), QStringLiteral("livrocaixa")},
                         {QStringLiteral("criado"), QDateTime::currentDateTime().toString(Qt::ISODate)},
                         {QStringLiteral("pasta"), QDir::cleanPath(folder)},
                         {QStringLiteral("tabelas"), tables}};
    if (hasRecord)
        manifest.insert(kSheetRecordKey, entryFor(copies->FilePath(kSheetRecordFile)));
    writeArchive(archive, *copies, manifest);
    return rows;
}

ExtractedBackup ExtractInstallationBackup(const QString& archive, const QString& scratch, const QStringList& passwords)
{
    return extractChecked(archive, scratch, passwords).extracted;
}

void RekeyInstallationBackup(const QString& archive, const QStringList& passwords, const QString& newPassword)
{
    const std::unique_ptr<ScratchFolder> scratch = scratchBeside(archive);
    CheckedBackup checked = extractChecked(archive, scratch->Path(), passwords);
    QHash<QString, qint64> rows;
    for (const QJsonValue& value : checked.manifest.value(QStringLiteral("tabelas")).toArray())
        rows.insert(value.toObject().value(QStringLiteral("arquivo")).toString(),
                    value.toObject().value(QStringLiteral("linhas")).toInteger());
    QJsonArray tables;
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString copy = scratch->FilePath(layout.fileName);
        RekeyTableFile(copy, passwords, newPassword);
        tables << tableEntryFor(copy, rows.value(layout.fileName));
    }
    checked.manifest.insert(QStringLiteral("tabelas"), tables);
    writeArchive(archive, *scratch, checked.manifest);
}
