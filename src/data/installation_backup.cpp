#include "data/installation_backup.h"

#include "data/scratch_folder.h"
#include "data/sheet_record_file.h"
#include "data/table_layouts.h"
#include "data/tar_archive.h"
#include "platform/table/backup_table_file.h"
#include "platform/table/errors.h"
#include "platform/table/table_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace {

const QString kManifest = QStringLiteral("manifesto.json");
// The manifest's entry for the record of the last sheet printed; archives
// made while the installation had printed no sheet (or before the record was
// carried) have none.
const QString kSheetRecordKey = QStringLiteral("folhas");
constexpr int kFormat = 1;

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

bool matchesEntry(const QString& path, const QJsonObject& entry)
{
    return QFileInfo(path).size() == entry.value(QStringLiteral("bytes")).toInteger(-1)
           && sha256Of(path) == entry.value(QStringLiteral("sha256")).toString();
}

QJsonObject readManifest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("não tem %1").arg(kManifest));
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(QStringLiteral("%1 está ilegível").arg(kManifest));
    return document.object();
}

// What is wrong with one table of the extracted archive; "" when nothing is.
QString problemOf(const QString& scratch, const QJsonObject& entry, const QStringList& passwords)
{
    const QString path = QDir(scratch).filePath(entry.value(QStringLiteral("arquivo")).toString());
    if (!matchesEntry(path, entry))
        return QStringLiteral("não confere com o manifesto");
    try {
        const std::shared_ptr<TableFile> file = TableFile::open(path, passwords, TableFile::Access::ReadOnly);
        if (!file->integrityProblems().isEmpty())
            return QStringLiteral("está danificado");
        if (file->rowCount() != entry.value(QStringLiteral("linhas")).toInteger(-1))
            return QStringLiteral("não tem as linhas do manifesto");
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

} // namespace

QList<qint64> WriteInstallationBackup(const QString& folder, const QString& archive, const QStringList& passwords)
{
    // The copies and the archive are made beside where the archive goes, so
    // that a full disk shows before it is written and the archive appears
    // by a rename; a killed backup's scratch folder goes with the next one.
    const ScratchFolder copies(QFileInfo(archive).absolutePath(), QStringLiteral(".copia-livrocaixa-"));
    QJsonArray tables;
    QList<qint64> rows;
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString copy = copies.FilePath(layout.fileName);
        rows << BackupTableFile(QDir(folder).filePath(layout.fileName), passwords, copy);
        tables << tableEntryFor(copy, rows.last());
    }
    // The record is rewritten whole by a rename, so a plain copy sees one
    // state of it; the archive holds that copy, as the manifest describes.
    const QString record = QDir(folder).filePath(kSheetRecordFile);
    const bool hasRecord = QFileInfo::exists(record);
    if (hasRecord && !QFile::copy(record, copies.FilePath(kSheetRecordFile)))
        throw Exception(QStringLiteral("não foi possível copiar %1.").arg(native(record)));
    QJsonObject manifest{{QStringLiteral("formato"), kFormat},
                         {QStringLiteral("programa"), QStringLiteral("livrocaixa")},
                         {QStringLiteral("criado"), QDateTime::currentDateTime().toString(Qt::ISODate)},
                         {QStringLiteral("pasta"), QDir::cleanPath(folder)},
                         {QStringLiteral("tabelas"), tables}};
    if (hasRecord)
        manifest.insert(kSheetRecordKey, entryFor(copies.FilePath(kSheetRecordFile)));
    const QString written = copies.FilePath(QStringLiteral("copia.tar"));
    QSaveFile out(written);
    if (!out.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("não foi possível criar %1: %2").arg(native(archive), out.errorString()));
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TarWriter tar(out);
    tar.AddBytes(kManifest, QJsonDocument(manifest).toJson());
    for (const TableLayout& layout : InstallationLayouts())
        tar.AddFile(layout.fileName, copies.FilePath(layout.fileName));
    if (hasRecord)
        tar.AddFile(kSheetRecordFile, copies.FilePath(kSheetRecordFile));
    tar.Finish();
    if (!out.commit())
        throw Exception(QStringLiteral("não foi possível gravar %1: %2").arg(native(archive), out.errorString()));
    std::error_code error; // in one step, over the file there (the caller decided it may go)
    std::filesystem::rename(QFile::encodeName(written).toStdString(), QFile::encodeName(archive).toStdString(), error);
    if (error)
        throw Exception(QStringLiteral("não foi possível gravar %1 (a pasta permite gravação?).").arg(native(archive)));
    return rows;
}

QStringList ExtractInstallationBackup(const QString& archive, const QString& scratch, const QStringList& passwords)
{
    const auto refused = [&](const QString& why) {
        return Exception(QStringLiteral("o arquivo de cópia %1 não pode ser restaurado: %2; nada foi alterado.")
                             .arg(native(archive), why));
    };
    QStringList members;
    try {
        members = ExtractTar(archive, scratch);
    } catch (const Exception& e) {
        throw Exception(e.Message() + QStringLiteral("; nada foi alterado."));
    }
    QJsonObject manifest;
    try {
        manifest = readManifest(QDir(scratch).filePath(kManifest));
    } catch (const Exception& e) {
        throw refused(e.Message());
    }
    if (manifest.value(QStringLiteral("formato")).toInt() != kFormat)
        throw refused(QStringLiteral("formato desconhecido"));
    QStringList expected{kManifest};
    QHash<QString, QJsonObject> entries;
    for (const QJsonValue& value : manifest.value(QStringLiteral("tabelas")).toArray())
        entries.insert(value.toObject().value(QStringLiteral("arquivo")).toString(), value.toObject());
    for (const TableLayout& layout : InstallationLayouts()) {
        expected << layout.fileName;
        if (!entries.contains(layout.fileName) || !members.contains(layout.fileName))
            throw refused(QStringLiteral("falta a tabela %1").arg(layout.fileName));
    }
    const QJsonObject record = manifest.value(kSheetRecordKey).toObject();
    const bool hasRecord = manifest.contains(kSheetRecordKey);
    if (hasRecord) {
        expected << kSheetRecordFile;
        if (!members.contains(kSheetRecordFile))
            throw refused(QStringLiteral("falta %1").arg(kSheetRecordFile));
    }
    for (const QString& member : members)
        if (!expected.contains(member))
            throw refused(QStringLiteral("contém %1, que não é uma tabela do Livro Caixa").arg(member));
    if (hasRecord && !matchesEntry(QDir(scratch).filePath(kSheetRecordFile), record))
        throw refused(QStringLiteral("%1 não confere com o manifesto").arg(kSheetRecordFile));
    QStringList names;
    for (const TableLayout& layout : InstallationLayouts()) {
        const QString problem = problemOf(scratch, entries.value(layout.fileName), passwords);
        if (!problem.isEmpty())
            throw refused(QStringLiteral("%1 %2").arg(layout.fileName, problem));
        names << layout.fileName;
    }
    if (hasRecord)
        names << kSheetRecordFile;
    return names;
}
