#include "admin/legacy_import.h"

#include "admin/import_target.h"
#include "admin/paradox_schema.h"
#include "admin/paradox_table.h"
#include "data/table_layouts.h"
#include "ledger/change_context.h"
#include "ledger/closed_period.h"
#include "passwords/password_hash.h"
#include "passwords/scramble_password.h"
#include "platform/errors/errors.h"
#include "platform/table/money.h"
#include "platform/table/number_text.h"
#include "platform/table/table_file.h"
#include "platform/table/table_files.h"
#include "platform/table/table_password.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <memory>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// One table of the old installation, checked against the fields the old
// program declared for it.
struct OldTable {
    std::unique_ptr<ParadoxTable> table;
    const LegacyTable* expected = nullptr;
    QList<int> columns; // per expected field, its index in the file

    // The index in the file of the expected field with this name.
    int column(const QString& name) const
    {
        for (qsizetype i = 0; i < expected->fields.size(); ++i)
            if (expected->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return columns[i];
        return -1;
    }
};

// The file of the given name in the folder, whatever the case of its name
// (the old installations ran on a file system that ignores case); "" when
// there is none.
QString findOldFile(const QDir& dir, const QString& name)
{
    QStringList matches;
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            matches << entry;
    if (matches.size() > 1)
        throw Exception(QStringLiteral("a pasta %1 tem mais de um arquivo %2 (%3).")
                            .arg(native(dir.path()), name, matches.join(QStringLiteral(", "))));
    return matches.isEmpty() ? QString() : dir.filePath(matches.first());
}

OldTable openOldTable(const QDir& dir, const LegacyTable& expected)
{
    const QString path = findOldFile(dir, expected.fileName);
    if (path.isEmpty())
        throw Exception(QStringLiteral("a pasta %1 não tem a tabela %2 da instalação antiga.")
                            .arg(native(dir.path()), expected.fileName));
    OldTable old;
    old.expected = &expected;
    old.table = std::make_unique<ParadoxTable>(path);
    old.columns = CheckLegacySchema(*old.table, expected);
    return old;
}

// For each field of the new layout, the column of the old file that feeds it.
std::vector<int> columnsFor(const TableSchema& layout, const OldTable& old)
{
    std::vector<int> columns;
    for (const FieldDef& field : layout.fields)
        columns.push_back(old.column(field.name));
    return columns;
}

// A value of the old file as the engine stores it in a field of this type.
QVariant engineValue(const QVariant& value, TFieldType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case TFieldType::ftString:
        return value.toString();
    case TFieldType::ftDate:
        return value.toDate();
    case TFieldType::ftFloat:
        return value.toDouble();
    case TFieldType::ftAutoInc:
        return value.toLongLong();
    }
    return {};
}

class Importer {
public:
    Importer(const LegacyImportOptions& options, const ImportProgress& progress)
        : m_options(options), m_progress(progress)
    {}
    LegacyImportReport run();

private:
    void copyCompany(const QString& path);
    void copyEntries(const QString& path);
    void copyPasswords(const QString& path);
    void checkCopy(const QString& dir);
    // `table` is the old file's path; the display names the file only.
    void progress(const QString& table, qint64 done, qint64 total) const
    {
        if (m_progress)
            m_progress(QFileInfo(table).fileName(), done, total);
    }
    std::shared_ptr<TableFile> openNew(const QString& path) const { return TableFile::open(path, {m_password}); }
    void refuseOverClosedPeriod(const QString& dir) const;

    const LegacyImportOptions& m_options;
    const ImportProgress& m_progress;
    LegacyImportReport m_report;
    OldTable m_company;
    OldTable m_entries;
    OldTable m_passwords;
    QString m_password; // the new installation's table password
};

// 1. Opens the old tables and checks their fields; 2. checks the target
// folder; 3. writes the new tables in its scratch folder; 4. reads them back
// and checks them against what was read; 5. moves them into place.
LegacyImportReport Importer::run()
{
    // Phase 1
    const QDir oldDir(m_options.oldDir);
    if (!oldDir.exists())
        throw Exception(QStringLiteral("a pasta %1 não existe.").arg(native(m_options.oldDir)));
    m_company = openOldTable(oldDir, LegacyCompanyTable());
    m_entries = openOldTable(oldDir, LegacyEntriesTable());
    m_passwords = openOldTable(oldDir, LegacyPasswordTable());
    m_report.totalsFound = !findOldFile(oldDir, LegacyTotalsTable().fileName).isEmpty();
    if (m_passwords.table->recordCount() > 0 && !m_options.passwordShift)
        throw Exception(QStringLiteral("%1 guarda %2: informe com --deslocamento N o deslocamento que a instalação "
                                       "antiga usava.")
                            .arg(m_passwords.table->fileName(),
                                 CountText(m_passwords.table->recordCount(), QStringLiteral("senha embaralhada"),
                                           QStringLiteral("senhas embaralhadas"))));

    // Phase 2
    ImportTarget target(m_options.newDir, m_options.replace);
    m_report.newDir = target.dir();
    if (m_options.replace)
        refuseOverClosedPeriod(target.dir());

    // Phase 3
    m_password = TablePasswordSetting();
    QStringList names;
    for (const TableLayout& layout : InstallationLayouts()) {
        CreateTableFile(target.scratchFile(layout.fileName), layout.schema, m_password);
        names << layout.fileName;
    }
    copyCompany(target.scratchFile(kEmpresaFile));
    copyEntries(target.scratchFile(kMovtosFile));
    copyPasswords(target.scratchFile(kSenhaFile));

    // Phase 4
    checkCopy(QFileInfo(target.scratchFile(kMovtosFile)).absolutePath());

    // Phase 5
    m_report.backupDir = target.install(names);
    return m_report;
}

void Importer::copyCompany(const QString& path)
{
    const ParadoxTable& old = *m_company.table;
    const std::shared_ptr<TableFile> file = openNew(path);
    const TableSchema& layout = file->schema();
    const std::vector<int> columns = columnsFor(layout, m_company);
    for (int i = 0; i < old.recordCount(); ++i) {
        const ParadoxRow row = old.row(i);
        Record record(size_t(layout.fields.size()));
        for (size_t f = 0; f < record.size(); ++f)
            record[f] = engineValue(row.values[columns[f]], layout.fields[int(f)].type);
        file->insertRow(record);
        progress(old.fileName(), i + 1, old.recordCount());
    }
    m_report.company.read = old.recordCount();
}

// Entries of a closed period stay as printed: an installation that has one
// is not replaced. One whose entries cannot be read is (that may be why it
// is replaced); the import says nothing of a period it cannot see.
void Importer::refuseOverClosedPeriod(const QString& dir) const
{
    if (!QFileInfo::exists(QDir(dir).filePath(kMovtosFile)))
        return;
    QDate through;
    try {
        through = ClosedThroughIn(dir, TablePasswordsKnown());
    } catch (const Exception&) {
        return;
    }
    if (through.isValid())
        throw Exception(QStringLiteral("A instalação em %1 tem um período fechado até %2: a importação substituiria "
                                       "lançamentos que não podem mais ser alterados. Nada foi importado.")
                            .arg(native(dir), DayText(through)));
}

void Importer::copyEntries(const QString& path)
{
    // Every entry brought in is recorded as imported, with where it came from.
    const ChangeContext context(ChangeKind::ImportParadox,
                                QStringLiteral("da instalação antiga em %1").arg(native(m_options.oldDir)));
    const ParadoxTable& old = *m_entries.table;
    const std::shared_ptr<TableFile> file = openNew(path);
    const TableSchema& layout = file->schema();
    const std::vector<int> columns = columnsFor(layout, m_entries);
    const int numberField = layout.autoIncField();
    const int dateField = layout.fieldIndex(QStringLiteral("Data"));
    const int inColumn = m_entries.column(QStringLiteral("VrEntrada"));
    const int outColumn = m_entries.column(QStringLiteral("VrSaida"));
    Money in;
    Money out;
    QSet<qint64> numbers;
    QList<int> withoutNumber; // rows of the old file whose number is empty: they come last

    // `deferred`: the row's number is empty and it is copied after all the
    // others, taking the next free number.
    const auto copy = [&](int i, bool deferred) {
        const ParadoxRow row = old.row(i);
        Record record(size_t(layout.fields.size()));
        for (size_t f = 0; f < record.size(); ++f)
            record[f] = engineValue(row.values[columns[f]], layout.fields[int(f)].type);
        const bool hasNumber = record[size_t(numberField)].isValid();
        if (hasNumber) {
            const qint64 number = record[size_t(numberField)].toLongLong();
            if (numbers.contains(number))
                throw Exception(QStringLiteral("%1: o lançamento número %2 aparece mais de uma vez; "
                                               "nada foi importado.")
                                    .arg(old.fileName())
                                    .arg(number));
        } else if (!deferred) {
            withoutNumber << i;
            return;
        }
        file->insertRow(record); // keeps the old number, or gives the next free one
        const qint64 given = record[size_t(numberField)].toLongLong();
        numbers.insert(given);
        if (!hasNumber)
            m_report.renumbered << given;

        QStringList unreadable;
        for (const int column : row.unreadable)
            if (std::find(columns.begin(), columns.end(), column) != columns.end())
                unreadable << old.fields()[column].name;
        if (!unreadable.isEmpty())
            m_report.unreadable.append({given, unreadable});
        const QDate date = record[size_t(dateField)].toDate();
        if (date.isValid()) {
            if (!m_report.firstDate.isValid() || date < m_report.firstDate)
                m_report.firstDate = date;
            if (!m_report.lastDate.isValid() || date > m_report.lastDate)
                m_report.lastDate = date;
        } else if (!row.unreadable.contains(columns[size_t(dateField)])) {
            m_report.undated << given;
        }
        in += Money::FromFloat(row.values[inColumn].toDouble());
        out += Money::FromFloat(row.values[outColumn].toDouble());
    };
    file->beginBulkLoad();
    for (int i = 0; i < old.recordCount(); ++i) {
        copy(i, false);
        progress(old.fileName(), i + 1, old.recordCount());
    }
    for (const int i : withoutNumber)
        copy(i, true);
    file->endBulkLoad();
    m_report.entries.read = old.recordCount();
    m_report.inBefore = in.AsFloat();
    m_report.outBefore = out.AsFloat();
}

void Importer::copyPasswords(const QString& path)
{
    const ParadoxTable& old = *m_passwords.table;
    const std::shared_ptr<TableFile> file = openNew(path);
    const int column = m_passwords.column(QStringLiteral("Password"));
    constexpr int kOldWidth = 11;
    for (int i = 0; i < old.recordCount(); ++i) {
        const QByteArray scrambled = old.rawText(i, column);
        const QString password = old.decodeText(ScramblePassword(scrambled, -*m_options.passwordShift));
        Record record{QVariant(HashPassword(password))};
        file->insertRow(record);
        if (scrambled.size() == kOldWidth)
            m_report.passwordsOfFullWidth = true;
        progress(old.fileName(), i + 1, old.recordCount());
    }
    m_report.passwords.read = old.recordCount();
}

// Reads the new tables back: every row must be there, and the sums of the
// amounts must be those read from the old table.
void Importer::checkCopy(const QString& dir)
{
    const QDir scratch(dir);
    m_report.company.written = openNew(scratch.filePath(kEmpresaFile))->rowCount();
    m_report.passwords.written = openNew(scratch.filePath(kSenhaFile))->rowCount();
    const std::shared_ptr<TableFile> entries = openNew(scratch.filePath(kMovtosFile));
    const TableSchema& layout = entries->schema();
    const std::vector<int> amounts{layout.fieldIndex(QStringLiteral("VrEntrada")),
                                   layout.fieldIndex(QStringLiteral("VrSaida"))};
    Money in;
    Money out;
    qint64 rows = 0;
    SqlStatement scan = entries->orderedRows(OrderSpec{}, amounts);
    while (scan.step()) {
        in += Money::FromFloat(entries->valueColumn(scan, 0, amounts[0]).toDouble());
        out += Money::FromFloat(entries->valueColumn(scan, 1, amounts[1]).toDouble());
        progress(QStringLiteral("verificação de ") + kMovtosFile, ++rows, m_report.entries.read);
    }
    m_report.entries.written = rows;
    m_report.inAfter = in.AsFloat();
    m_report.outAfter = out.AsFloat();

    const auto mismatch = [](const QString& table, qint64 read, qint64 written) {
        return Exception(QStringLiteral("a verificação da tabela nova %1 falhou: %2 registros lidos, %3 gravados; "
                                        "nada foi alterado.")
                             .arg(table)
                             .arg(read)
                             .arg(written));
    };
    if (m_report.company.written != m_report.company.read)
        throw mismatch(kEmpresaFile, m_report.company.read, m_report.company.written);
    if (m_report.entries.written != m_report.entries.read)
        throw mismatch(kMovtosFile, m_report.entries.read, m_report.entries.written);
    if (m_report.passwords.written != m_report.passwords.read)
        throw mismatch(kSenhaFile, m_report.passwords.read, m_report.passwords.written);
    if (m_report.inAfter != m_report.inBefore || m_report.outAfter != m_report.outBefore)
        throw Exception(QStringLiteral("a verificação da tabela nova %1 falhou: as somas dos valores não conferem; "
                                       "nada foi alterado.")
                            .arg(kMovtosFile));
}

} // namespace

LegacyImportReport ImportLegacyInstallation(const LegacyImportOptions& options, const ImportProgress& progress)
{
    return Importer(options, progress).run();
}
