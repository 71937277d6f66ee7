#include "platform/table/table_file.h"

#include "platform/table/commit_scheduler.h"
#include "platform/errors/errors.h"
#include "platform/table/file_extensions.h"
#include "platform/table/keyed_open.h"
#include "platform/table/storage_fault.h"
#include "platform/table/stored_schema.h"
#include "platform/table/text_fold.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <cstdio>

namespace {

// Rows of one batch transaction before it commits without waiting for the
// event loop: large enough that a full pass costs few commits, small enough
// that its dirty pages stay within the page cache.
constexpr int kMaxBatchWrites = 20000;
// A negative cache size is in KiB.
constexpr int kPageCacheKiB = 32768;
// While a bulk load builds the indexes: sorting a million keys in the cache.
constexpr int kBulkLoadCacheKiB = 262144;
constexpr size_t kRowCacheSlots = 4096;

const QByteArray kDataTable = "data";

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString fileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

QByteArray foldColumnName(const QString& field)
{
    return QuoteIdentifier(QStringLiteral("#fold ") + field);
}

RawValue foldedRaw(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QByteArray folded = FoldText(value.toString()).toUtf8();
    if (folded.isEmpty())
        return {};
    return folded;
}

// Binds the derived column of a folded field: the folded text of the
// field's value, or null for an empty one.
void bindFolded(SqlStatement& stmt, int parameter, const QVariant& value)
{
    const RawValue folded = foldedRaw(value);
    if (IsNullRaw(folded))
        stmt.bindNull(parameter);
    else
        stmt.bindText(parameter, std::get<QByteArray>(folded));
}

// A row read or written by its number that another connection deleted.
EDatabaseError rowDeleted(const QString& fileName)
{
    return EDatabaseError(QStringLiteral("O registro foi excluído de %1 por outro programa.").arg(fileName));
}

// lc_fold(text): the folded text, for regenerating derived sort keys in SQL.
void sqlFold(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = FoldText(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toUtf8();
    if (folded.isEmpty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// The watchers of one kind of event, by id.
using Listeners = std::vector<std::pair<int, std::function<void()>>>;

int addListener(Listeners& listeners, int& lastId, std::function<void()> listener)
{
    const int id = ++lastId;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

void removeListener(Listeners& listeners, int id)
{
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

// Runs a copy of the list: a listener may unwatch, itself or another one.
void runListeners(const Listeners& listeners)
{
    const Listeners running = listeners;
    for (const auto& [id, listener] : running)
        listener();
}

void closeQuietly(sqlite3* db)
{
    sqlite3_close_v2(db);
}

KeyedUse keyedUse(TableFile::Access access)
{
    switch (access) {
    case TableFile::Access::ReadWrite:
    case TableFile::Access::Verbatim:
        return KeyedUse::ReadWrite;
    case TableFile::Access::ReadOnly:
        return KeyedUse::ReadOnly;
    case TableFile::Access::Inspect:
        break;
    }
    return KeyedUse::Inspect;
}

// The cause of a failure to create the file: a folder that may not be
// written is the usual one, and the connection says nothing about it.
StorageFault createFault(const QString& path)
{
    return QFileInfo(QFileInfo(path).absolutePath()).isWritable() ? StorageFault::Other : StorageFault::ReadOnlyFolder;
}

[[noreturn]] void failOpen(const QString& path, StorageFault fault, int code = 0)
{
    throw EStorageError(fault, OpenFailureText(path, fault, code));
}

void tune(sqlite3* db)
{
    ExecSql(db, "PRAGMA journal_mode = WAL;"
                "PRAGMA synchronous = FULL;"
                "PRAGMA temp_store = MEMORY;"
                "PRAGMA cache_size = -"
                    + QByteArray::number(kPageCacheKiB) + ";");
}

QByteArray sqlType(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
        return "TEXT";
    case TFieldType::ftDate:
        return "INTEGER";
    case TFieldType::ftFloat:
        return "REAL";
    case TFieldType::ftAutoInc:
        return "INTEGER PRIMARY KEY AUTOINCREMENT";
    }
    return "TEXT";
}

void checkSchema(const QString& path, const TableSchema& schema)
{
    const auto bad = [&path](const QString& why) {
        return EDatabaseError(QStringLiteral("Estrutura inválida para %1: %2").arg(fileNameOf(path), why));
    };
    int autoIncs = 0;
    for (qsizetype i = 0; i < schema.fields.size(); ++i) {
        const FieldDef& f = schema.fields[i];
        if (f.name.isEmpty() || f.name.startsWith(QLatin1Char('#')))
            throw bad(QStringLiteral("nome de campo vazio ou reservado."));
        if (schema.fieldIndex(f.name) != i)
            throw bad(QStringLiteral("campo '%1' repetido.").arg(f.name));
        if (f.type == TFieldType::ftString && f.size <= 0)
            throw bad(QStringLiteral("o campo '%1' precisa de um tamanho.").arg(f.name));
        autoIncs += f.type == TFieldType::ftAutoInc;
    }
    if (autoIncs > 1)
        throw bad(QStringLiteral("mais de um campo auto-incremento."));
    if (schema.fields.size() > 64)
        throw bad(QStringLiteral("campos demais."));
    for (const IndexDef& index : schema.indexes) {
        if (index.name.isEmpty() || index.fields.isEmpty())
            throw bad(QStringLiteral("índice sem nome ou sem campos."));
        for (const QString& field : index.fields)
            if (schema.fieldIndex(field) < 0)
                throw bad(QStringLiteral("o índice '%1' usa o campo '%2', que não existe.").arg(index.name, field));
        if (index.caseInsensitive
            && schema.fields[schema.fieldIndex(index.fields.first())].type != TFieldType::ftString)
            throw bad(QStringLiteral("o índice '%1' só pode ignorar maiúsculas num campo texto.").arg(index.name));
    }
}

// An index on the auto-increment field alone is the table's own order: that
// field is the row number (its INTEGER PRIMARY KEY), so the rows are read in
// its order from the table itself and no SQLite index repeats it. The index
// keeps its name in the declared structure, where the table's operations
// name it.
bool isRowNumberIndex(const TableSchema& schema, const IndexDef& index)
{
    return !index.caseInsensitive && index.fields.size() == 1
           && schema.fieldIndex(index.fields.first()) == schema.autoIncField() && schema.autoIncField() >= 0;
}

QByteArray createIndexesSql(const TableSchema& schema)
{
    QByteArray sql;
    for (const IndexDef& index : schema.indexes) {
        if (isRowNumberIndex(schema, index))
            continue;
        QByteArrayList keys;
        for (qsizetype i = 0; i < index.fields.size(); ++i)
            keys << (i == 0 && index.caseInsensitive ? foldColumnName(index.fields[i])
                                                     : QuoteIdentifier(index.fields[i]));
        sql += "CREATE INDEX " + QuoteIdentifier(index.name) + " ON " + kDataTable + "(" + keys.join(", ") + ");";
    }
    return sql;
}

QByteArray createSql(const TableSchema& schema)
{
    QByteArray sql = "CREATE TABLE lc_fields(position INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                     "type TEXT NOT NULL, size INTEGER NOT NULL);"
                     "CREATE TABLE lc_indexes(position INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                     "fields TEXT NOT NULL, case_insensitive INTEGER NOT NULL);";
    QByteArrayList columns;
    QStringList folded;
    for (const FieldDef& f : schema.fields)
        columns << QuoteIdentifier(f.name) + ' ' + sqlType(f.type);
    for (const IndexDef& index : schema.indexes) {
        if (index.caseInsensitive && !folded.contains(index.fields.first())) {
            folded << index.fields.first();
            columns << foldColumnName(index.fields.first()) + " TEXT";
        }
    }
    sql += "CREATE TABLE " + kDataTable + "(" + columns.join(", ") + ");";
    return sql + createIndexesSql(schema);
}

void writeSchema(sqlite3* db, const TableSchema& schema)
{
    SqlStatement field(db, "INSERT INTO lc_fields(position, name, type, size) VALUES(?, ?, ?, ?)");
    for (qsizetype i = 0; i < schema.fields.size(); ++i) {
        const FieldDef& f = schema.fields[i];
        field.bindInt(1, i);
        field.bindText(2, f.name.toUtf8());
        field.bindText(3, FieldTypeName(f.type).toUtf8());
        field.bindInt(4, f.type == TFieldType::ftString ? f.size : 0);
        field.run();
    }
    SqlStatement index(db, "INSERT INTO lc_indexes(position, name, fields, case_insensitive) VALUES(?, ?, ?, ?)");
    for (qsizetype i = 0; i < schema.indexes.size(); ++i) {
        const IndexDef& def = schema.indexes[i];
        index.bindInt(1, i);
        index.bindText(2, def.name.toUtf8());
        index.bindText(3, def.fields.join(QLatin1Char('\t')).toUtf8());
        index.bindInt(4, def.caseInsensitive ? 1 : 0);
        index.run();
    }
}

// While an extra table's statement is prepared: reads of any table, writes
// to the declared extra tables only, nothing else (no change of structure,
// no transaction of its own, no setting).
int extraAuthorizer(void* declared, int action, const char* first, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return first && static_cast<const QStringList*>(declared)->contains(QString::fromUtf8(first)) ? SQLITE_OK
                                                                                                      : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

bool tableExists(sqlite3* db, const QString& name)
{
    SqlStatement find(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    find.bindText(1, name.toUtf8());
    return find.step();
}

void removeDatabaseFiles(const QString& path)
{
    QFile::remove(path);
    for (const QString& suffix : TableFile::sideFileSuffixes())
        QFile::remove(path + suffix);
}

} // namespace

const QStringList& TableFile::sideFileSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return suffixes;
}

std::shared_ptr<TableFile> TableFile::open(const QString& path, const QStringList& passwords, Access access)
{
    if (const StorageFault kind = FileKindFaultOf(path); kind != StorageFault::Other)
        failOpen(path, kind);
    const QFileInfo info(path);
    if (passwords.isEmpty())
        throw EDatabaseError(QStringLiteral("A tabela %1 não pôde ser aberta: nenhuma senha de tabela foi registrada.")
                                 .arg(nativePath(path)));
    // Every table file is whole pages long; anything else lost its end.
    if (info.size() == 0 || info.size() % kCipherPageSize != 0)
        failOpen(path, StorageFault::Truncated);
    const bool writing = access == Access::ReadWrite || access == Access::Verbatim;
    if (writing) {
        if (const StorageFault visible = FileFaultOf(path); visible != StorageFault::Other)
            failOpen(path, visible);
    }
    KeyedOpening opening = OpenKeyed(path, passwords, keyedUse(access));
    if (!opening.db)
        failOpen(path, opening.fault, opening.code);
    sqlite3* db = opening.db.get();
    std::shared_ptr<TableFile> file(new TableFile(info.absoluteFilePath(), opening.db.release()));
    try {
        if (writing)
            tune(db);
        file->loadSchema();
        if (writing)
            file->dropRowNumberIndexes();
        file->addExtensions(writing);
        if (access == Access::Verbatim)
            file->m_watchers.clear();
    } catch (const EStorageError& e) {
        failOpen(path, e.Fault());
    }
    file->prepareStatements();
    return file;
}

std::shared_ptr<TableFile> TableFile::openReader(const QString& path, const QStringList& passwords)
{
    std::shared_ptr<TableFile> reader = open(path, passwords, Access::ReadOnly);
    // Its transactions are its user's own, on the thread that reads.
    reader->m_deferCommits = false;
    reader->m_handedOver = true;
    return reader;
}

void TableFile::create(const QString& path, const TableSchema& schema, const QString& password)
{
    if (QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("A tabela %1 já existe.").arg(nativePath(path)));
    if (password.isEmpty())
        throw EDatabaseError(QStringLiteral("A tabela %1 não pode ser criada sem senha.").arg(nativePath(path)));
    checkSchema(path, schema);
    // The file is made first, readable by its owner only: SQLite gives its
    // journal files the same rights.
    if (QFile file(path); !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        const StorageFault fault = createFault(path);
        throw EStorageError(fault, QStringLiteral("A tabela %1 não pôde ser criada: %2; %3.")
                                       .arg(nativePath(path), FaultWords(fault, SQLITE_CANTOPEN), FaultAdvice(fault)));
    }
    KeyedOpening opening = OpenKeyed(path, {password}, KeyedUse::Create);
    sqlite3* db = opening.db.release();
    try {
        if (!db) {
            const StorageFault fault = opening.fault;
            throw EStorageError(fault, QStringLiteral("A tabela %1 não pôde ser criada: %2; %3.")
                                           .arg(nativePath(path), FaultWords(fault, opening.code), FaultAdvice(fault)));
        }
        tune(db);
        ExecSql(db, "BEGIN;");
        ExecSql(db, createSql(schema));
        writeSchema(db, schema);
        for (const ExtraTableDef& table : ExtensionsOf(path).tables)
            ExecSql(db, table.createSql);
        ExecSql(db, "COMMIT;");
    } catch (...) {
        closeQuietly(db);
        removeDatabaseFiles(path);
        throw;
    }
    if (sqlite3_close(db) != SQLITE_OK) {
        closeQuietly(db);
        removeDatabaseFiles(path);
        throw EDatabaseError(QStringLiteral("A tabela %1 não pôde ser gravada.").arg(nativePath(path)));
    }
}

TableFile::TableFile(QString path, sqlite3* db)
    : m_path(std::move(path)), m_db(db), m_cache(kRowCacheSlots), m_thread(OpeningThread())
{
    m_deferCommits = CommitScheduler::Available();
}

TableFile::~TableFile()
{
    try {
        // A bulk load never ended is not kept: its file would lack its indexes.
        if (m_bulkLoading)
            rollBack();
        commit();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
    }
    leaveScheduler();
    // Watchers hold statements of their own on the connection.
    m_watchers.clear();
    m_extraView.reset();
    m_openWatch = SqlStatement();
    m_closeWatch = SqlStatement();
    // The statements finalise after this body; close_v2 waits for them.
    closeQuietly(m_db);
}

QString TableFile::fileName() const
{
    return fileNameOf(m_path);
}

void TableFile::loadSchema()
{
    try {
        m_schema = ReadStoredSchema(m_db);
    } catch (const EStorageError& e) {
        // A file that cannot be read says so; one that reads but lacks the
        // structure tables is some other database.
        if (e.Fault() != StorageFault::Other)
            throw;
        throw EDatabaseError(QStringLiteral("O arquivo %1 não é uma tabela deste programa.").arg(nativePath(m_path)));
    } catch (const EDatabaseError&) {
        throw EDatabaseError(QStringLiteral("O arquivo %1 não é uma tabela deste programa.").arg(nativePath(m_path)));
    }
    for (const IndexDef& index : m_schema.indexes) {
        const int field = m_schema.fieldIndex(index.fields.first());
        if (index.caseInsensitive && field >= 0
            && std::find(m_foldedFields.begin(), m_foldedFields.end(), field) == m_foldedFields.end())
            m_foldedFields.push_back(field);
    }
}

void TableFile::dropRowNumberIndexes()
{
    QByteArray drops;
    for (const IndexDef& index : m_schema.indexes) {
        SqlStatement find(m_db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
        find.bindText(1, index.name.toUtf8());
        if (isRowNumberIndex(m_schema, index) && find.step())
            drops += "DROP INDEX " + QuoteIdentifier(index.name) + ";";
    }
    if (!drops.isEmpty())
        ExecSql(m_db, drops);
}

void TableFile::addExtensions(bool writing)
{
    const FileExtensions extensions = ExtensionsOf(m_path);
    for (const ExtraTableDef& table : extensions.tables)
        m_extraTables << table.name;
    if (!writing)
        return;
    QByteArray missing;
    for (const ExtraTableDef& table : extensions.tables)
        if (!tableExists(m_db, table.name))
            missing += table.createSql;
    if (!missing.isEmpty()) {
        ExecSql(m_db, "BEGIN IMMEDIATE;");
        try {
            ExecSql(m_db, missing);
            ExecSql(m_db, "COMMIT;");
        } catch (...) {
            sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
            throw;
        }
    }
    for (const auto& makeWatcher : extensions.watchers)
        m_watchers.push_back(makeWatcher());
    if (m_watchers.empty())
        return;
    m_extraView.reset(new ExtraTables(std::shared_ptr<TableFile>(std::shared_ptr<TableFile>(), this)));
    // Prepared once: a save runs them both.
    m_openWatch = SqlStatement(m_db, "SAVEPOINT lc_row");
    m_closeWatch = SqlStatement(m_db, "RELEASE lc_row");
}

bool TableFile::hasTable(const QString& name)
{
    beginAccess();
    return tableExists(m_db, name);
}

SqlStatement TableFile::prepareExtra(const QByteArray& sql)
{
    beginAccess();
    sqlite3_set_authorizer(m_db, &extraAuthorizer, &m_extraTables);
    try {
        SqlStatement stmt(m_db, sql);
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
        return stmt;
    } catch (...) {
        sqlite3_set_authorizer(m_db, nullptr, nullptr);
        throw;
    }
}

void TableFile::allOrNothing(const std::function<void()>& work)
{
    if (m_allOrNothing > 0) {
        work();
        return;
    }
    commitBatch(BusyFile::Final);
    ExecSql(m_db, "BEGIN;");
    ++m_batch;
    if (m_deferCommits)
        CommitScheduler::Enlist(this);
    ++m_allOrNothing;
    try {
        work();
    } catch (...) {
        m_allOrNothing = 0;
        rollBack();
        throw;
    }
    m_allOrNothing = 0;
    commitBatch(BusyFile::Final);
}

bool TableFile::openWatch()
{
    if (m_watchers.empty())
        return false;
    m_openWatch.run();
    return true;
}

void TableFile::tellWatchers(const RowWrite& write)
{
    for (const auto& watcher : m_watchers)
        watcher->Written(*m_extraView, write);
}

void TableFile::closeWatch(bool watched)
{
    if (watched)
        m_closeWatch.run();
}

void TableFile::undoWatch(bool watched)
{
    if (watched && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK TO lc_row; RELEASE lc_row;", nullptr, nullptr, nullptr);
}

void TableFile::prepareStatements()
{
    QByteArrayList columns;
    QByteArrayList marks;
    for (const FieldDef& f : m_schema.fields) {
        columns << QuoteIdentifier(f.name);
        marks << "?";
    }
    const QByteArray selectList = columns.join(", ");
    for (const int field : m_foldedFields) {
        columns << foldColumnName(m_schema.fields[field].name);
        marks << "?";
    }
    m_readRow = SqlStatement(m_db, "SELECT " + selectList + " FROM " + kDataTable + " WHERE rowid = ?");
    m_insert = SqlStatement(m_db, "INSERT INTO " + kDataTable + "(" + columns.join(", ") + ") VALUES("
                                      + marks.join(", ") + ")");
    m_delete = SqlStatement(m_db, "DELETE FROM " + kDataTable + " WHERE rowid = ?");
    m_dataVersion = SqlStatement(m_db, "PRAGMA data_version");
    sqlite3_create_function(m_db, "lc_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sqlFold, nullptr,
                            nullptr);
}

void TableFile::beginAccess()
{
    Q_ASSERT_X(m_handedOver || OnOpeningThread(m_thread), "TableFile", "used off the thread that opened it");
    if (!m_deferCommits || !sqlite3_get_autocommit(m_db))
        return;
    ExecSql(m_db, "BEGIN;");
    ++m_batch;
    CommitScheduler::Enlist(this);
}

void TableFile::commit()
{
    commitBatch(BusyFile::Retry);
}

void TableFile::commitNow()
{
    commitBatch(BusyFile::Final);
}

void TableFile::commitBatch(BusyFile busy)
{
    if (m_allOrNothing > 0)
        return; // the work commits at its end
    if (sqlite3_get_autocommit(m_db)) {
        leaveScheduler();
        return;
    }
    try {
        ExecSql(m_db, "COMMIT;");
    } catch (const EStorageError& e) {
        // A busy file keeps the batch open for the next attempt, unless the
        // caller must know now; any other failure ends it.
        if (!sqlite3_get_autocommit(m_db) && e.Fault() == StorageFault::Locked && busy == BusyFile::Retry)
            throw;
        rollBack();
        throw;
    }
    m_batchWrites = 0;
    leaveScheduler();
}

void TableFile::rollBack()
{
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    m_batchWrites = 0;
    leaveScheduler();
    afterRollBack();
}

void TableFile::afterRollBack()
{
    // The file holds what it held before the batch: rows cached since are
    // gone, and every table over the file reads its rows again.
    cacheClear();
    ++m_writes;
    runListeners(m_rollBackListeners);
}

int TableFile::watchRollBacks(std::function<void()> listener)
{
    return addListener(m_rollBackListeners, m_lastListenerId, std::move(listener));
}

void TableFile::unwatchRollBacks(int id)
{
    removeListener(m_rollBackListeners, id);
}

int TableFile::watchWrites(std::function<void()> listener)
{
    return addListener(m_writeListeners, m_lastListenerId, std::move(listener));
}

void TableFile::unwatchWrites(int id)
{
    removeListener(m_writeListeners, id);
}

void TableFile::beforeWrite()
{
    runListeners(m_writeListeners);
}

void TableFile::runWrite(SqlStatement& stmt)
{
    const bool inBatch = !sqlite3_get_autocommit(m_db);
    try {
        stmt.run();
    } catch (const EStorageError&) {
        // Some failures (a full disk among them) roll the whole batch back.
        if (inBatch && sqlite3_get_autocommit(m_db))
            rollBack();
        throw;
    }
}

// A file that never enlists (a reader, on another thread) leaves the
// scheduler's list alone.
void TableFile::leaveScheduler()
{
    if (m_deferCommits)
        CommitScheduler::Withdraw(this);
}

void TableFile::beginRead()
{
    ExecSql(m_db, "BEGIN; SELECT count(*) FROM sqlite_master;");
}

void TableFile::afterWrite()
{
    afterWrites(1);
}

void TableFile::afterWrites(size_t count)
{
    m_writes += count;
    m_batchWrites += int(std::min<size_t>(count, kMaxBatchWrites));
    // A bulk load commits once, at its end: with no index to keep, its rows
    // cost no more in one transaction, and a commit half-way would keep
    // rows without their indexes.
    if (m_batchWrites >= kMaxBatchWrites && !m_bulkLoading)
        commit();
}

TableFile::Stamp TableFile::stamp()
{
    beginAccess();
    m_dataVersion.reset();
    const qint64 version = m_dataVersion.step() ? m_dataVersion.columnInt(0) : 0;
    m_dataVersion.reset();
    // Another connection changed the file: rows cached here may be stale.
    if (version != m_lastDataVersion)
        cacheClear();
    m_lastDataVersion = version;
    return {version, m_writes};
}

QVariant TableFile::valueColumn(const SqlStatement& stmt, int column, int field) const
{
    if (stmt.columnType(column) == SQLITE_NULL)
        return {};
    switch (m_schema.fields[field].type) {
    case TFieldType::ftString:
        return QString::fromUtf8(stmt.columnText(column));
    case TFieldType::ftDate:
        return QDate::fromJulianDay(stmt.columnInt(column));
    case TFieldType::ftFloat:
        return stmt.columnDouble(column);
    case TFieldType::ftAutoInc:
        return stmt.columnInt(column);
    }
    return {};
}

void TableFile::appendColumn(CopiedRows& copy, int copyColumn, const SqlStatement& stmt, int column, int field) const
{
    switch (stmt.columnType(column)) {
    case SQLITE_NULL:
        copy.appendNull(copyColumn);
        break;
    case SQLITE_INTEGER:
        if (m_schema.fields[field].type == TFieldType::ftFloat)
            copy.appendNumber(copyColumn, stmt.columnDouble(column));
        else
            copy.appendWhole(copyColumn, stmt.columnInt(column));
        break;
    case SQLITE_FLOAT:
        copy.appendNumber(copyColumn, stmt.columnDouble(column));
        break;
    default:
        copy.appendText(copyColumn, stmt.columnTextView(column));
        break;
    }
}

RawValue TableFile::rawColumn(const SqlStatement& stmt, int column, int field) const
{
    switch (stmt.columnType(column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        if (m_schema.fields[field].type == TFieldType::ftFloat)
            return stmt.columnDouble(column);
        return stmt.columnInt(column);
    case SQLITE_FLOAT:
        return stmt.columnDouble(column);
    default:
        return stmt.columnText(column);
    }
}

void TableFile::bindValue(SqlStatement& stmt, int parameter, int field, const QVariant& value) const
{
    const RawValue raw = RawFromValue(value, m_schema.fields[field].type);
    switch (raw.index()) {
    case 0:
        stmt.bindNull(parameter);
        break;
    case 1:
        stmt.bindInt(parameter, std::get<qint64>(raw));
        break;
    case 2:
        stmt.bindDouble(parameter, std::get<double>(raw));
        break;
    default:
        stmt.bindText(parameter, std::get<QByteArray>(raw));
        break;
    }
}

Record TableFile::readRow(qint64 rowid, RowCache cache)
{
    CacheSlot& slot = m_cache[size_t(rowid) % kRowCacheSlots];
    if (slot.rowid == rowid)
        return slot.row;
    beginAccess();
    m_readRow.reset();
    m_readRow.bindInt(1, rowid);
    if (!m_readRow.step()) {
        m_readRow.reset();
        throw rowDeleted(fileName());
    }
    Record row(size_t(m_schema.fields.size()));
    for (int i = 0; i < int(row.size()); ++i)
        row[size_t(i)] = valueColumn(m_readRow, i, i);
    m_readRow.reset();
    if (cache == RowCache::Remember) {
        slot.rowid = rowid;
        slot.row = row;
    }
    return row;
}

qint64 TableFile::insertRow(Record& row)
{
    beforeWrite();
    beginAccess();
    row.resize(size_t(m_schema.fields.size()));
    m_insert.reset();
    int parameter = 1;
    for (int i = 0; i < m_schema.fields.size(); ++i)
        bindValue(m_insert, parameter++, i, row[size_t(i)]);
    for (const int field : m_foldedFields)
        bindFolded(m_insert, parameter++, row[size_t(field)]);
    const int autoInc = m_schema.autoIncField();
    const QVariant givenNumber = autoInc >= 0 ? row[size_t(autoInc)] : QVariant();
    const bool watched = openWatch();
    qint64 rowid = 0;
    try {
        runWrite(m_insert);
        rowid = sqlite3_last_insert_rowid(m_db);
        if (autoInc >= 0)
            row[size_t(autoInc)] = rowid;
        if (watched) {
            RowWrite write;
            write.kind = RowWrite::Kind::Insert;
            write.rowid = rowid;
            write.after = &row;
            tellWatchers(write);
        }
    } catch (...) {
        undoWatch(watched);
        if (autoInc >= 0)
            row[size_t(autoInc)] = givenNumber;
        throw;
    }
    closeWatch(watched);
    cacheStore(rowid, row);
    afterWrite();
    return rowid;
}

SqlStatement& TableFile::updateStatement(quint64 changedFields)
{
    auto it = m_updates.find(changedFields);
    if (it != m_updates.end())
        return it->second;
    QByteArrayList sets;
    for (int i = 0; i < m_schema.fields.size(); ++i)
        if (changedFields & (quint64(1) << i))
            sets << QuoteIdentifier(m_schema.fields[i].name) + " = ?";
    for (const int field : m_foldedFields)
        if (changedFields & (quint64(1) << field))
            sets << foldColumnName(m_schema.fields[field].name) + " = ?";
    SqlStatement stmt(m_db, "UPDATE " + kDataTable + " SET " + sets.join(", ") + " WHERE rowid = ?");
    return m_updates.emplace(changedFields, std::move(stmt)).first->second;
}

bool TableFile::sameValue(int field, const QVariant& a, const QVariant& b) const
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    switch (m_schema.fields[field].type) {
    case TFieldType::ftString: {
        // Compared in place: a pass over a million rows copies no text.
        const QString* x = aNull ? nullptr : static_cast<const QString*>(a.constData());
        const QString* y = bNull ? nullptr : static_cast<const QString*>(b.constData());
        const bool xEmpty = !x || x->isEmpty();
        const bool yEmpty = !y || y->isEmpty();
        return xEmpty || yEmpty ? xEmpty == yEmpty : *x == *y;
    }
    case TFieldType::ftDate:
        return aNull || bNull ? aNull == bNull : a.toDate() == b.toDate();
    case TFieldType::ftFloat:
        return aNull || bNull ? aNull == bNull : a.toDouble() == b.toDouble();
    case TFieldType::ftAutoInc:
        return aNull || bNull ? aNull == bNull : a.toLongLong() == b.toLongLong();
    }
    return false;
}

void TableFile::updateRow(qint64 rowid, const Record& before, const Record& after)
{
    Q_ASSERT(before.size() == size_t(m_schema.fields.size()) && after.size() == before.size());
    quint64 changed = 0;
    for (int i = 0; i < m_schema.fields.size(); ++i)
        if (!sameValue(i, before[size_t(i)], after[size_t(i)]))
            changed |= quint64(1) << i;
    if (changed == 0)
        return;
    const int autoInc = m_schema.autoIncField();
    if (autoInc >= 0 && (changed & (quint64(1) << autoInc)))
        throw EDatabaseError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(m_schema.fields[autoInc].name));
    beforeWrite();
    beginAccess();
    SqlStatement& stmt = updateStatement(changed);
    stmt.reset();
    int parameter = 1;
    for (int i = 0; i < m_schema.fields.size(); ++i)
        if (changed & (quint64(1) << i))
            bindValue(stmt, parameter++, i, after[size_t(i)]);
    for (const int field : m_foldedFields)
        if (changed & (quint64(1) << field))
            bindFolded(stmt, parameter++, after[size_t(field)]);
    stmt.bindInt(parameter, rowid);
    const bool watched = openWatch();
    try {
        runWrite(stmt);
        if (sqlite3_changes(m_db) == 0) {
            cacheDrop(rowid);
            throw rowDeleted(fileName());
        }
        if (watched) {
            RowWrite write;
            write.kind = RowWrite::Kind::Update;
            write.rowid = rowid;
            write.before = &before;
            write.after = &after;
            tellWatchers(write);
        }
    } catch (...) {
        undoWatch(watched);
        throw;
    }
    closeWatch(watched);
    cacheStore(rowid, after);
    afterWrite();
}

void TableFile::updateField(int field, const std::vector<FieldWrite>& writes, size_t stride,
                            const std::function<void(size_t written)>& progress)
{
    Q_ASSERT(std::is_sorted(writes.begin(), writes.end(),
                            [](const FieldWrite& a, const FieldWrite& b) { return a.rowid < b.rowid; }));
    if (writes.empty())
        return;
    if (field == m_schema.autoIncField())
        throw EDatabaseError(QStringLiteral("O campo '%1' não pode ser alterado.").arg(m_schema.fields[field].name));
    beforeWrite();
    beginAccess();
    const bool folded = std::find(m_foldedFields.begin(), m_foldedFields.end(), field) != m_foldedFields.end();
    SqlStatement& update = updateStatement(quint64(1) << field);
    const int rowidParameter = folded ? 3 : 2;
    // Inside the batch, but all or nothing: a failing row takes back the
    // rows written before it, and nothing the batch held before.
    ExecSql(m_db, "SAVEPOINT lc_bulk;");
    try {
        size_t written = 0;
        for (const FieldWrite& write : writes) {
            if (progress && stride > 0 && written > 0 && written % stride == 0)
                progress(written);
            ++written;
            update.reset();
            bindValue(update, 1, field, write.value);
            if (folded)
                bindFolded(update, 2, write.value);
            update.bindInt(rowidParameter, write.rowid);
            runWrite(update);
            if (sqlite3_changes(m_db) != 1)
                throw rowDeleted(fileName());
        }
        if (!m_watchers.empty()) {
            RowWrite write;
            write.kind = RowWrite::Kind::FieldOfRows;
            write.field = field;
            write.rowids.reserve(writes.size());
            write.values.reserve(writes.size());
            for (const FieldWrite& w : writes) {
                write.rowids.push_back(w.rowid);
                write.values.push_back(w.value);
            }
            tellWatchers(write);
        }
        ExecSql(m_db, "RELEASE lc_bulk;");
    } catch (...) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK TO lc_bulk; RELEASE lc_bulk;", nullptr, nullptr, nullptr);
        throw;
    }
    for (const FieldWrite& write : writes) {
        CacheSlot& slot = m_cache[size_t(write.rowid) % kRowCacheSlots];
        if (slot.rowid == write.rowid)
            slot.row[size_t(field)] = write.value;
    }
    afterWrites(writes.size());
}

void TableFile::deleteRow(qint64 rowid)
{
    beforeWrite();
    beginAccess();
    m_delete.reset();
    m_delete.bindInt(1, rowid);
    // The watchers are told of the row as it was stored; a row already gone
    // is deleted by no one.
    std::optional<Record> stored;
    if (!m_watchers.empty()) {
        try {
            stored = readRow(rowid, RowCache::Bypass);
        } catch (const EDatabaseError&) {
        }
    }
    const bool watched = stored && openWatch();
    try {
        runWrite(m_delete);
        if (watched) {
            RowWrite write;
            write.kind = RowWrite::Kind::Delete;
            write.rowid = rowid;
            write.before = &*stored;
            tellWatchers(write);
        }
    } catch (...) {
        undoWatch(watched);
        throw;
    }
    closeWatch(watched);
    cacheDrop(rowid);
    afterWrite();
}

void TableFile::deleteAllRows()
{
    beforeWrite();
    beginAccess();
    const bool watched = openWatch();
    try {
        ExecSql(m_db, "DELETE FROM " + kDataTable + ";");
        if (watched) {
            RowWrite write;
            write.kind = RowWrite::Kind::AllRows;
            tellWatchers(write);
        }
    } catch (...) {
        undoWatch(watched);
        throw;
    }
    closeWatch(watched);
    cacheClear();
    afterWrite();
}

void TableFile::regenerateIndexes()
{
    beforeWrite();
    beginAccess();
    for (const int field : m_foldedFields) {
        const QString& name = m_schema.fields[field].name;
        ExecSql(m_db,
                "UPDATE " + kDataTable + " SET " + foldColumnName(name) + " = lc_fold(" + QuoteIdentifier(name) + ");");
    }
    ExecSql(m_db, "REINDEX " + kDataTable + ";");
    cacheClear();
    afterWrite();
}

void TableFile::beginBulkLoad()
{
    beforeWrite();
    commit();
    beginAccess();
    if (sqlite3_get_autocommit(m_db))
        ExecSql(m_db, "BEGIN;"); // no batch where no event loop commits it
    for (const IndexDef& index : m_schema.indexes)
        ExecSql(m_db, "DROP INDEX IF EXISTS " + QuoteIdentifier(index.name) + ";");
    ExecSql(m_db, "PRAGMA cache_size = -" + QByteArray::number(kBulkLoadCacheKiB) + ";");
    m_bulkLoading = true;
}

void TableFile::endBulkLoad()
{
    if (!m_bulkLoading)
        return;
    m_bulkLoading = false;
    beginAccess();
    ExecSql(m_db, createIndexesSql(m_schema));
    ExecSql(m_db, "PRAGMA cache_size = -" + QByteArray::number(kPageCacheKiB) + ";");
    commit();
}

qint64 TableFile::rowCount()
{
    const Stamp now = stamp();
    if (!(now == m_countedAt)) {
        SqlStatement count(m_db, "SELECT count(*) FROM " + kDataTable);
        m_countedRows = count.step() ? count.columnInt(0) : 0;
        m_countedAt = now;
    }
    return m_countedRows;
}

qint64 TableFile::lastNumberGiven()
{
    beginAccess();
    if (m_schema.autoIncField() < 0)
        return 0;
    SqlStatement read(m_db, "SELECT seq FROM sqlite_sequence WHERE name = ?");
    read.bindText(1, kDataTable);
    return read.step() ? read.columnInt(0) : 0;
}

void TableFile::keepNumbersAbove(qint64 number)
{
    if (m_schema.autoIncField() < 0 || number <= lastNumberGiven())
        return;
    beforeWrite();
    beginAccess();
    SqlStatement raise(m_db, "UPDATE sqlite_sequence SET seq = ?1 WHERE name = ?2");
    raise.bindInt(1, number);
    raise.bindText(2, kDataTable);
    raise.run();
    if (sqlite3_changes(m_db) == 0) {
        SqlStatement first(m_db, "INSERT INTO sqlite_sequence(name, seq) VALUES(?2, ?1)");
        first.bindInt(1, number);
        first.bindText(2, kDataTable);
        first.run();
    }
    afterWrite();
}

QStringList TableFile::integrityProblems(Depth depth)
{
    beginAccess();
    SqlStatement check(m_db, depth == Depth::Full ? "PRAGMA integrity_check" : "PRAGMA quick_check");
    QStringList problems;
    try {
        while (check.step()) {
            const QString line = QString::fromUtf8(check.columnText(0));
            if (line != QLatin1String("ok"))
                problems << line;
        }
    } catch (const EStorageError&) {
        // A page that cannot be decrypted ends the check with an error after
        // its findings; with findings, they say more than the error.
        if (problems.isEmpty())
            throw;
    }
    return problems;
}

QByteArray TableFile::columnSql(const KeyPartSpec& part) const
{
    const QString& name = m_schema.fields[part.field].name;
    return part.folded ? foldColumnName(name) : QuoteIdentifier(name);
}

QByteArray TableFile::orderBySql(const OrderSpec& order) const
{
    QByteArrayList terms;
    for (const KeyPartSpec& part : order.parts)
        terms << columnSql(part);
    terms << "rowid";
    return " ORDER BY " + terms.join(", ");
}

SqlStatement TableFile::orderedScan(const OrderSpec& order, const std::vector<int>& extraFields,
                                    const std::optional<DateRange>& range)
{
    beginAccess();
    QByteArrayList columns{"rowid"};
    for (const KeyPartSpec& part : order.parts)
        columns << columnSql(part);
    for (const int field : extraFields)
        columns << QuoteIdentifier(m_schema.fields[field].name);
    QByteArray from = " FROM " + kDataTable;
    if (!range) {
        return SqlStatement(m_db, "SELECT " + columns.join(", ") + from + orderBySql(order));
    }
    const QString& name = m_schema.fields[range->field].name;
    for (const IndexDef& index : m_schema.indexes) {
        if (!index.caseInsensitive && index.fields.first().compare(name, Qt::CaseInsensitive) == 0) {
            from += " INDEXED BY " + QuoteIdentifier(index.name);
            break;
        }
    }
    // An empty date is in no range; the bounds are bound, never written.
    QByteArray where = " WHERE " + QuoteIdentifier(name) + " IS NOT NULL";
    if (range->from)
        where += " AND " + QuoteIdentifier(name) + " >= ?1";
    if (range->to)
        where += " AND " + QuoteIdentifier(name) + " <= ?2";
    SqlStatement scan(m_db, "SELECT " + columns.join(", ") + from + where + orderBySql(order));
    if (range->from)
        scan.bindInt(1, *range->from);
    if (range->to)
        scan.bindInt(2, *range->to);
    return scan;
}

SqlStatement TableFile::orderedScanFrom(const OrderSpec& order, const SortKey* after, qint64 skip, qint64 limit)
{
    beginAccess();
    QByteArrayList columns{"rowid"};
    for (const KeyPartSpec& part : order.parts)
        columns << columnSql(part);
    // A row value compares as the order sorts, but an empty part compares
    // with nothing: such a key is passed by counting rows instead.
    const bool seek = after && std::none_of(after->parts.begin(), after->parts.end(), IsNullRaw);
    QByteArray sql = "SELECT " + columns.join(", ") + " FROM " + kDataTable;
    if (seek) {
        QByteArrayList places;
        for (size_t i = 0; i <= order.parts.size(); ++i)
            places << "?" + QByteArray::number(i + 1);
        sql += " WHERE (" + columns.mid(1).join(", ") + (order.parts.empty() ? "" : ", ") + "rowid) > ("
               + places.join(", ") + ")";
    }
    const int limitParameter = int(order.parts.size()) + 2;
    sql += orderBySql(order) + " LIMIT ?" + QByteArray::number(limitParameter);
    if (!seek)
        sql += " OFFSET ?" + QByteArray::number(limitParameter + 1);
    SqlStatement scan(m_db, sql);
    if (seek) {
        for (size_t i = 0; i < after->parts.size(); ++i) {
            const RawValue& part = after->parts[i];
            switch (part.index()) {
            case 1:
                scan.bindInt(int(i) + 1, std::get<qint64>(part));
                break;
            case 2:
                scan.bindDouble(int(i) + 1, std::get<double>(part));
                break;
            default:
                scan.bindText(int(i) + 1, std::get<QByteArray>(part));
                break;
            }
        }
        scan.bindInt(int(order.parts.size()) + 1, after->rowid);
    } else {
        scan.bindInt(limitParameter + 1, skip);
    }
    scan.bindInt(limitParameter, limit);
    return scan;
}

SqlStatement TableFile::orderedRows(const OrderSpec& order, const std::vector<int>& fields)
{
    beginAccess();
    QByteArrayList columns;
    for (const int field : fields)
        columns << QuoteIdentifier(m_schema.fields[field].name);
    return SqlStatement(m_db, "SELECT " + columns.join(", ") + " FROM " + kDataTable + orderBySql(order));
}

SqlStatement TableFile::lastInOrder(const OrderSpec& order, const std::vector<int>& fields,
                                    std::optional<qint64> before)
{
    Q_ASSERT(!order.parts.empty());
    beginAccess();
    QByteArrayList columns;
    for (const int field : fields)
        columns << QuoteIdentifier(m_schema.fields[field].name);
    QByteArrayList descending;
    for (const KeyPartSpec& part : order.parts)
        descending << columnSql(part) + " DESC";
    descending << "rowid DESC";
    const QByteArray first = columnSql(order.parts.front());
    SqlStatement last(m_db, "SELECT " + columns.join(", ") + " FROM " + kDataTable + " WHERE " + first
                                + (before ? " < ?1" : " IS NULL") + " ORDER BY " + descending.join(", ") + " LIMIT 1");
    if (before)
        last.bindInt(1, *before);
    return last;
}

SqlStatement TableFile::searchScan(const std::vector<RowCondition>& conditions, int field)
{
    beginAccess();
    QByteArrayList terms;
    QList<QVariant> values; // qint64 bounds and UTF-8 texts, in the order of their parameters
    const auto parameter = [&](const QVariant& value) {
        values << value;
        return "?" + QByteArray::number(values.size());
    };
    for (const RowCondition& condition : conditions) {
        QByteArrayList either;
        for (const QString& name : condition.fields) {
            const int f = m_schema.fieldIndex(name);
            if (f < 0)
                throw EDatabaseError(QStringLiteral("O campo %1 não existe em %2.").arg(name, fileName()));
            const FieldDef& def = m_schema.fields[f];
            const QByteArray column = QuoteIdentifier(def.name);
            if (condition.kind == RowCondition::Kind::Contains) {
                const bool folded = std::find(m_foldedFields.begin(), m_foldedFields.end(), f) != m_foldedFields.end();
                const QByteArray text = folded ? foldColumnName(def.name) : "lc_fold(" + column + ")";
                either << "instr(" + text + ", " + parameter(FoldText(condition.text).toUtf8()) + ") > 0";
                continue;
            }
            // Amounts compare to the cent, whatever the double holds beyond it.
            const bool amount = def.type == TFieldType::ftFloat;
            const QByteArray value = amount ? "round(" + column + " * 100)" : column;
            QByteArrayList bounds{column + " IS NOT NULL"};
            if (amount)
                bounds << column + " <> 0";
            if (condition.low)
                bounds << value + " >= " + parameter(*condition.low);
            if (condition.high)
                bounds << value + " <= " + parameter(*condition.high);
            either << "(" + bounds.join(" AND ") + ")";
        }
        terms << "(" + either.join(" OR ") + ")";
    }
    QByteArray sql = "SELECT rowid, " + QuoteIdentifier(m_schema.fields[field].name) + " FROM " + kDataTable;
    if (!terms.isEmpty())
        sql += " WHERE " + terms.join(" AND ");
    SqlStatement scan(m_db, sql);
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].typeId() == QMetaType::QByteArray)
            scan.bindText(i + 1, values[i].toByteArray());
        else
            scan.bindInt(i + 1, values[i].toLongLong());
    }
    return scan;
}

SqlStatement TableFile::rowColumns(const std::vector<int>& fields)
{
    beginAccess();
    QByteArrayList columns{"rowid"};
    for (const int field : fields)
        columns << QuoteIdentifier(m_schema.fields[field].name);
    return SqlStatement(m_db, "SELECT " + columns.join(", ") + " FROM " + kDataTable + " WHERE rowid = ?");
}

SqlStatement TableFile::rowStretch(const std::vector<int>& fields, qint64 low, qint64 high)
{
    beginAccess();
    QByteArrayList columns{"rowid"};
    for (const int field : fields)
        columns << QuoteIdentifier(m_schema.fields[field].name);
    SqlStatement stmt(m_db, "SELECT " + columns.join(", ") + " FROM " + kDataTable
                                + " WHERE rowid BETWEEN ?1 AND ?2 ORDER BY rowid");
    stmt.bindInt(1, low);
    stmt.bindInt(2, high);
    return stmt;
}

namespace {

// The positions of the row numbers given, by row number, and the lowest and
// highest row number. Positions are 32-bit: a view of a million rows sorts
// in 8 MB.
struct FileOrder {
    std::vector<quint32> positions;
    qint64 low = 0;
    qint64 high = -1;
};

FileOrder positionsInFileOrder(const std::vector<qint64>& rowids)
{
    const size_t n = rowids.size();
    Q_ASSERT(n < size_t(std::numeric_limits<qint32>::max()));
    FileOrder result;
    result.positions.reserve(n);
    if (n == 0)
        return result;
    const auto [low, high] = std::minmax_element(rowids.begin(), rowids.end());
    result.low = *low;
    result.high = *high;
    // Row numbers of a view are mostly dense: a table by row number sorts
    // them in one pass; a sparse set is sorted.
    const qint64 span = result.high - result.low + 1;
    if (span <= qint64(n) * 4) {
        std::vector<qint32> positionOf(size_t(span), -1);
        for (size_t p = 0; p < n; ++p)
            positionOf[size_t(rowids[p] - result.low)] = qint32(p);
        for (const qint32 p : positionOf)
            if (p >= 0)
                result.positions.push_back(quint32(p));
        return result;
    }
    for (size_t p = 0; p < n; ++p)
        result.positions.push_back(quint32(p));
    std::sort(result.positions.begin(), result.positions.end(),
              [&rowids](quint32 a, quint32 b) { return rowids[a] < rowids[b]; });
    return result;
}

} // namespace

void TableFile::readRows(CopiedRows& copy, const std::vector<qint64>& rowids, const std::vector<int>& fields)
{
    const FileOrder order = positionsInFileOrder(rowids);
    const std::vector<quint32>& positions = order.positions;
    Q_ASSERT(copy.RowCount() == 0);
    copy.reserve(positions.size());
    std::vector<int> rowAt(positions.size());
    const auto store = [&](const SqlStatement& row, size_t position) {
        for (size_t c = 0; c < fields.size(); ++c)
            appendColumn(copy, int(c), row, int(c) + 1, fields[c]);
        rowAt[position] = copy.RowCount();
        copy.finishRow();
    };
    size_t done = 0;
    // Rows close together: one pass over their stretch of the file, skipping
    // the rows not asked for. Rows far apart: one read per row.
    if (!positions.empty() && qint64(positions.size()) * 4 >= order.high - order.low + 1) {
        SqlStatement rows = rowStretch(fields, order.low, order.high);
        while (done < positions.size() && rows.step()) {
            const qint64 rowid = rows.columnInt(0);
            if (rowid == rowids[positions[done]])
                store(rows, positions[done++]);
            else if (rowid > rowids[positions[done]])
                break; // gone meanwhile: the read of that row below says so
        }
    }
    if (done < positions.size()) {
        SqlStatement row = rowColumns(fields);
        for (; done < positions.size(); ++done) {
            row.reset();
            row.bindInt(1, rowids[positions[done]]);
            if (!row.step())
                throw rowDeleted(fileName());
            store(row, positions[done]);
        }
    }
    copy.squeeze();
    copy.setViewOrder(std::move(rowAt));
}

SqlStatement& TableFile::sortKeyStatement(const OrderSpec& order)
{
    for (auto& [spec, stmt] : m_sortKeys)
        if (spec == order)
            return stmt;
    QByteArrayList columns;
    for (const KeyPartSpec& part : order.parts)
        columns << columnSql(part);
    m_sortKeys.emplace_back(
        order, SqlStatement(m_db, "SELECT " + columns.join(", ") + " FROM " + kDataTable + " WHERE rowid = ?"));
    return m_sortKeys.back().second;
}

SortKey TableFile::readSortKey(const OrderSpec& order, qint64 rowid)
{
    SortKey key;
    key.rowid = rowid;
    if (order.byRowId())
        return key;
    const CacheSlot& slot = m_cache[size_t(rowid) % kRowCacheSlots];
    if (slot.rowid == rowid)
        return sortKeyOf(order, rowid, slot.row);
    beginAccess();
    SqlStatement& stmt = sortKeyStatement(order);
    stmt.reset();
    stmt.bindInt(1, rowid);
    if (stmt.step()) {
        for (int i = 0; i < int(order.parts.size()); ++i)
            key.parts.push_back(rawColumn(stmt, i, order.parts[size_t(i)].field));
    } else {
        key.parts.resize(order.parts.size());
    }
    stmt.reset();
    return key;
}

SortKey TableFile::sortKeyOf(const OrderSpec& order, qint64 rowid, const Record& row) const
{
    SortKey key;
    key.rowid = rowid;
    for (const KeyPartSpec& part : order.parts) {
        const QVariant& value = row[size_t(part.field)];
        key.parts.push_back(part.folded ? foldedRaw(value) : RawFromValue(value, m_schema.fields[part.field].type));
    }
    return key;
}

void TableFile::cacheStore(qint64 rowid, const Record& row)
{
    CacheSlot& slot = m_cache[size_t(rowid) % kRowCacheSlots];
    slot.rowid = rowid;
    slot.row = row;
}

void TableFile::cacheDrop(qint64 rowid)
{
    CacheSlot& slot = m_cache[size_t(rowid) % kRowCacheSlots];
    if (slot.rowid == rowid)
        slot.rowid = -1;
}

void TableFile::cacheClear()
{
    for (CacheSlot& slot : m_cache) {
        slot.rowid = -1;
        slot.row.clear();
    }
}
