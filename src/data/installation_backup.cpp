#include "data/installation_backup.h"

#include "data/company_place.h"
#include "data/scratch_folder.h"
#include "data/server_sheet_record.h"
#include "data/sha256_digest.h"
#include "data/sheet_record_file.h"
#include "data/table_layouts.h"
#include "data/table_copy_check.h"
#include "data/tar_archive.h"
#include "platform/table/backup_table_file.h"
#include "platform/errors/errors.h"
#include "platform/table/rekey_table_file.h"
#include "platform/table/storage_fault.h"
#include "platform/table/table_transfer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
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

QJsonObject entryFor(const QString& name, qint64 bytes, const QString& sha256)
{
    return {{QStringLiteral("arquivo"), name}, {QStringLiteral("bytes"), bytes}, {QStringLiteral("sha256"), sha256}};
}

QJsonObject tableEntryFor(const QString& name, qint64 bytes, const QString& sha256, qint64 rows)
{
    QJsonObject entry = entryFor(name, bytes, sha256);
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

// Writes the archive in the scratch folder, its members added by `members`
// and the manifest they make last (so that it can hold their digests), and
// moves it over `archive` in one step (the caller decided that a file there
// may go). Archives of earlier versions hold the manifest first: a reader
// finds it by name.
void writeArchive(const QString& archive, const ScratchFolder& copies,
                  const std::function<QJsonObject(TarWriter&)>& members)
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
    // Its failures are said of the archive the user named, not of its scratch copy.
    TarWriter tar(out, archive);
    const QJsonObject manifest = members(tar);
    tar.AddBytes(kManifest, QJsonDocument(manifest).toJson());
    tar.Finish();
    if (!out.commit())
        throw failed();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(written).toStdString(), QFile::encodeName(archive).toStdString(), error);
    if (error)
        throw Exception(QStringLiteral("não foi possível gravar %1 (a pasta permite gravação?).").arg(native(archive)));
}

// A table the backup will not copy, and what to do about it.
Exception refusedTable(const QString& place, const QString& fileName, const TableCopyCheck& found)
{
    const QString check =
        QStringLiteral("livrocaixa-admin check %1 mostra o estado de cada tabela.").arg(ShownPlace(place));
    return Exception(QStringLiteral("a tabela %1 de %2 %3; nenhuma cópia foi gravada. %4")
                         .arg(fileName, ShownPlace(place), found.problem,
                              found.damaged
                                  ? QStringLiteral("Restaure-a de uma cópia de segurança anterior; %1").arg(check)
                                  : QStringLiteral("O comando %1").arg(check)));
}

// One table's stored pages added to the archive, once the same read found
// them sound and of its layout. Returns its manifest entry.
QJsonObject addTable(TarWriter& tar, const QString& folder, const TableLayout& layout, const QStringList& passwords,
                     const std::atomic<bool>* cancelled)
{
    const QString source = QDir(folder).filePath(layout.fileName);
    std::optional<StoredTableImage> image;
    TableCopyCheck found;
    try {
        image.emplace(source, passwords, cancelled);
        TableFileCheck check;
        check.schema = image->Schema();
        check.damage = image->Damage();
        if (check.damage.isEmpty())
            check.rows = image->Rows();
        found = JudgeTableCopy(layout, check);
    } catch (const Exception&) {
        if (cancelled && cancelled->load())
            throw EAbort();
        // A page that cannot be read stops the copy: the file says whether it is damaged.
        if (found = CheckTableCopy(source, layout, passwords, TableFileDepth::Quick); found.problem.isEmpty())
            throw;
    }
    if (!found.problem.isEmpty())
        throw refusedTable(folder, layout.fileName, found);
    Sha256Digest digest;
    tar.AddStream(layout.fileName, image->Bytes(), [&](const TarWriter::Pieces& write) {
        image->Read([&](const char* data, qint64 size) {
            digest.Add(data, size);
            write(data, size);
        });
    });
    return tableEntryFor(layout.fileName, image->Bytes(), digest.Hex(), found.rows);
}

// A server company's tables made into table files from their rows, in the
// scratch folder, keyed with the current table password, all read at one
// moment of the server.
void copyServerTables(const QString& place, const ScratchFolder& copies, const QStringList& passwords)
{
    QList<TableCopy> tables;
    for (const TableLayout& layout : InstallationLayouts())
        tables.append({PlaceTablePath(place, layout.fileName), copies.FilePath(layout.fileName)});
    CopyTablesTo(tables, passwords, passwords.first());
}

// One of those table files checked and added as a folder's table is: the
// archive is the same whichever place it came from. Returns its manifest
// entry.
QJsonObject addServerTable(TarWriter& tar, const QString& place, const ScratchFolder& copies, const TableLayout& layout,
                           const QStringList& passwords)
{
    const QString copy = copies.FilePath(layout.fileName);
    const TableCopyCheck found = CheckTableCopy(copy, layout, {passwords.first()}, TableFileDepth::Quick);
    if (!found.problem.isEmpty())
        throw refusedTable(place, layout.fileName, found);
    const qint64 bytes = QFileInfo(copy).size();
    const QString sha256 = Sha256OfFile(copy);
    tar.AddFile(layout.fileName, copy);
    QFile::remove(copy);
    return tableEntryFor(layout.fileName, bytes, sha256, found.rows);
}

// The record of the last sheet printed as the archive holds it: a folder's
// livrocaixa.ini as it stands (rewritten whole by a rename, so a plain
// read sees one state of it); a server company's number written as a
// folder's record says it. Nothing when the place has none.
std::optional<QByteArray> sheetRecordOf(const QString& place, const ScratchFolder& copies)
{
    if (IsServerPlace(place)) {
        const int sheet = ServerLastPrintedSheet(place);
        if (sheet == 0)
            return std::nullopt;
        const QString written = copies.FilePath(kSheetRecordFile);
        {
            QSettings record(written, QSettings::IniFormat);
            record.setValue(kLastSheetKey, sheet);
        }
        QFile file(written);
        if (!file.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("não foi possível copiar a última folha impressa de %1.").arg(place));
        return file.readAll();
    }
    QFile record(QDir(place).filePath(kSheetRecordFile));
    if (!record.exists())
        return std::nullopt;
    if (!record.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("não foi possível copiar %1.").arg(native(record.fileName())));
    return record.readAll();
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

    // 5. Each table as the installation's: its pages sound (the SHA-256
    //    proved the bytes the backup read; the quick check that the key
    //    opens them and each page is whole), its layout, its rows.
    for (const TableLayout& layout : InstallationLayouts()) {
        const TableCopyCheck found =
            CheckTableCopy(QDir(scratch).filePath(layout.fileName), layout, passwords, TableFileDepth::Quick);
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

QList<qint64> WriteInstallationBackup(const QString& place, const QString& archive, const QStringList& passwords,
                                      const std::atomic<bool>* cancelled)
{
    const std::unique_ptr<ScratchFolder> copies = scratchBeside(archive);
    const bool server = IsServerPlace(place);
    if (server)
        copyServerTables(place, *copies, passwords);
    QList<qint64> rows;
    writeArchive(archive, *copies, [&](TarWriter& tar) {
        QJsonArray tables;
        for (const TableLayout& layout : InstallationLayouts()) {
            tables << (server ? addServerTable(tar, place, *copies, layout, passwords)
                              : addTable(tar, place, layout, passwords, cancelled));
            rows << tables.last().toObject().value(QStringLiteral("linhas")).toInteger();
        }
        // Where the copy came from, for a person reading the manifest: a
        // reader of the archive needs neither.
        QJsonObject manifest{
            {QStringLiteral("formato"), kFormat},
            {QStringLiteral("programa"), QStringLiteral("livrocaixa")},
            {QStringLiteral("criado"), QDateTime::currentDateTime().toString(Qt::ISODate)},
            {server ? QStringLiteral("servidor") : QStringLiteral("pasta"), server ? place : QDir::cleanPath(place)},
            {QStringLiteral("tabelas"), tables}};
        if (const std::optional<QByteArray> record = sheetRecordOf(place, *copies)) {
            Sha256Digest digest;
            digest.Add(record->constData(), record->size());
            tar.AddBytes(kSheetRecordFile, *record);
            manifest.insert(kSheetRecordKey, entryFor(kSheetRecordFile, record->size(), digest.Hex()));
        }
        return manifest;
    });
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
    writeArchive(archive, *scratch, [&](TarWriter& tar) {
        QJsonArray tables;
        for (const TableLayout& layout : InstallationLayouts()) {
            const QString copy = scratch->FilePath(layout.fileName);
            RekeyTableFile(copy, passwords, newPassword);
            tar.AddFile(layout.fileName, copy);
            tables << tableEntryFor(layout.fileName, QFileInfo(copy).size(), Sha256OfFile(copy),
                                    rows.value(layout.fileName));
        }
        checked.manifest.insert(QStringLiteral("tabelas"), tables);
        if (checked.manifest.contains(kSheetRecordKey))
            tar.AddFile(kSheetRecordFile, scratch->FilePath(kSheetRecordFile));
        return checked.manifest;
    });
}
