/*
 * Keeps one table in an encrypted SQLite file, through SQLCipher. create() writes a new file in
 * one transaction: the lists of fields and indexes, the data table, its indexes and the extra
 * tables. open() checks the file from outside, opens it with the given passwords and reads the
 * structure back into m_schema, which later methods build their SQL from. Case-insensitive indexes
 * rest on extra folded columns, which lc_fold, a function registered when the schema loads, can
 * fill again. The object owns the connection and closes it in its destructor.
 */
#include "platform/table/cipher_table_file.h"

#include "platform/errors/errors.h"
#include "platform/table/file_extensions.h"
#include "platform/table/keyed_open.h"
#include "platform/table/storage_fault.h"
#include "platform/table/stored_schema.h"
#include "platform/table/text_fold.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A negative cache size is in KiB.
constexpr int kPageCacheKiB = 32768;
// While a bulk load builds the indexes: sorting a million keys in the cache.
constexpr int kBulkLoadCacheKiB = 262144;

const QByteArray kDataTable = "data";

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QByteArray foldColumnName(const QString& field)
{
    return QuoteIdentifier(QStringLiteral("#fold ") + field);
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
    // An empty key is stored as NULL, so empty and missing texts sort together; SQLITE_TRANSIENT
    // makes SQLite copy the bytes, which go away with FOLDED on return.
    if (folded.isEmpty())
        sqlite3_result_null(context);
    else
        sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

// Takes null without harm, which create() relies on when opening failed. With statements still
// unfinished, SQLite keeps the connection until the last of them is finalised.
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

// The log mode is recorded in the file, while the other three settings hold for this connection
// only and are set at every writing open. FULL syncs the log at each commit, so that a committed
// row outlasts a power cut. Call it outside a transaction, since SQLite does not change to log
// mode inside one.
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
        // AUTOINCREMENT keeps the numbers of deleted rows from being given again; as the primary
        // key, such a field can stand only once in a table.
        return "INTEGER PRIMARY KEY AUTOINCREMENT";
    }
    return "TEXT";
}

// Only the first key of a case-insensitive index is folded: one on (name, city) is built over
// "#fold name" and city. Row number indexes are left out, so the schema may list an index that the
// file does not have.
QByteArray createIndexesSql(const TableSchema& schema)
{
    QByteArray sql;
    for (const IndexDef& index : schema.indexes) {
        if (TableFile::isRowNumberIndex(schema, index))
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
        // Two indexes that fold the same field share one column; a second definition would make
        // CREATE TABLE fail.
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
        // All fields of the index go into one text, parted by tabs.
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
    // For the three writes SQLite passes the table's name as FIRST. A denied action makes the
    // preparing fail, before anything has run.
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

bool tableIn(sqlite3* db, const QString& name)
{
    SqlStatement find(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    find.bindText(1, name.toUtf8());
    return find.step();
}

// For use after the connection is closed. A log or journal left behind could be taken for that of
// a new file with the same name.
void removeDatabaseFiles(const QString& path)
{
    QFile::remove(path);
    for (const QString& suffix : CipherTableFile::sideFileSuffixes())
        QFile::remove(path + suffix);
}

} // namespace
const QStringList& CipherTableFile::sideFileSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return suffixes;
}

std::shared_ptr<TableFile> CipherTableFile::open(const QString& path, const QStringList& passwords, Access access)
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
    // The object owns the connection from here, so that an exception below closes it through the
    // destructor; DB stays usable as a plain pointer beside it.
    std::shared_ptr<CipherTableFile> file(new CipherTableFile(info.absoluteFilePath(), opening.db.release()));
    try {
        if (writing)
            tune(db);
        file->loadSchema();
        if (writing)
            file->dropRowNumberIndexes();
        file->addExtensions(access, [db](const QByteArray& missing) {
            // IMMEDIATE takes the write lock at once, so another writer is met here and not
            // halfway through the changes.
            ExecSql(db, "BEGIN IMMEDIATE;");
            try {
                ExecSql(db, missing);
                ExecSql(db, "COMMIT;");
            } catch (...) {
                sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
                throw;
            }
        });
    } catch (const EStorageError& e) {
        failOpen(path, e.Fault());
    }
    return file;
}

void CipherTableFile::create(const QString& path, const TableSchema& schema, const QString& password)
{
    if (QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("A tabela %1 já existe.").arg(nativePath(path)));
    if (password.isEmpty())
        throw EDatabaseError(QStringLiteral("A tabela %1 não pode ser criada sem senha.").arg(nativePath(path)));
    checkSchema(QFileInfo(path).fileName(), schema);
    // The file is made first, readable by its owner only: SQLite gives its
    // journal files the same rights.
    if (QFile file(path); !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        // Thrown outside the try block: when another program made the file since the first check,
        // NewOnly fails and that file must not be removed.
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
        for (const ExtraTableDef& table : ExtensionsOf(QFileInfo(path).fileName()).tables)
            ExecSql(db, table.createSql);
        ExecSql(db, "COMMIT;");
    } catch (...) {
        closeQuietly(db);
        removeDatabaseFiles(path);
        throw;
    }
    // sqlite3_close, unlike closeQuietly, reports a connection that cannot be closed. Closing the
    // last connection normally merges the log into the file and removes the side files, which
    // leaves the new table as one file.
    if (sqlite3_close(db) != SQLITE_OK) {
        closeQuietly(db);
        removeDatabaseFiles(path);
        throw EDatabaseError(QStringLiteral("A tabela %1 não pôde ser gravada.").arg(nativePath(path)));
    }
}

CipherTableFile::CipherTableFile(QString path, sqlite3* db) : TableFile(path, QFileInfo(path).fileName()), m_db(db)
{
    m_dataTable = kDataTable;
}

CipherTableFile::~CipherTableFile()
{
    closeDown();
    // The statement goes before the connection, or SQLite would keep the connection open until the
    // member is destroyed.
    m_dataVersion = SqlStatement();
    closeQuietly(m_db);
}

void CipherTableFile::loadSchema()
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
    schemaLoaded(false);
    m_dataVersion = SqlStatement(m_db, "PRAGMA data_version");
    sqlite3_create_function(m_db, "lc_fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sqlFold, nullptr,
                            nullptr);
}

// A file may hold an index that createIndexesSql would leave out. The drops are gathered and run
// after the loop, since SQLite refuses DROP INDEX while a query on the connection is still being
// read; with none found the file is not written.
void CipherTableFile::dropRowNumberIndexes()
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

SqlStatement CipherTableFile::prepareExtra(const QByteArray& sql)
{
    beginAccess();
    // SQLite asks the authorizer while it prepares, so it is set for this one statement and taken
    // off on both ways out; left on, it would refuse the class's own BEGIN, among others.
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

void CipherTableFile::regenerateIndexes()
{
    beforeWrite();
    beginAccess();
    // The folded columns come first, because REINDEX sorts the keys it finds in them. The cache is
    // cleared afterwards, as the rows have changed under it.
    for (const int field : m_foldedFields) {
        const QString& name = m_schema.fields[field].name;
        ExecSql(m_db,
                "UPDATE " + kDataTable + " SET " + foldColumn(field) + " = lc_fold(" + QuoteIdentifier(name) + ");");
    }
    ExecSql(m_db, "REINDEX " + kDataTable + ";");
    cacheClear();
    afterWrite();
}

// Drops the indexes so that rows go in without index upkeep, and raises the cache from 32 MiB to
// 256 MiB (262144 KiB) for the sorting at the end. Pending work is committed first; the drops then
// lie inside a transaction, so a rollback brings the indexes back.
void CipherTableFile::beginBulkLoad()
{
    beforeWrite();
    commit();
    beginAccess();
    if (!inTransaction())
        exec("BEGIN;"); // no batch where no event loop commits it
    for (const IndexDef& index : m_schema.indexes)
        ExecSql(m_db, "DROP INDEX IF EXISTS " + QuoteIdentifier(index.name) + ";");
    ExecSql(m_db, "PRAGMA cache_size = -" + QByteArray::number(kBulkLoadCacheKiB) + ";");
    m_bulkLoading = true;
}

void CipherTableFile::endBulkLoad()
{
    if (!m_bulkLoading)
        return;
    m_bulkLoading = false;
    beginAccess();
    // Each index is built in one go over the finished rows; the commit comes last, so that other
    // connections do not see the rows without their indexes.
    ExecSql(m_db, createIndexesSql(m_schema));
    ExecSql(m_db, "PRAGMA cache_size = -" + QByteArray::number(kPageCacheKiB) + ";");
    commit();
}

// Full also compares the index entries with the rows, which the quick check leaves out to save
// time. A sound file answers with the one line "ok"; by default SQLite stops after 100 findings.
QStringList CipherTableFile::integrityProblems(Depth depth)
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

void CipherTableFile::beginRead()
{
    // BEGIN alone takes no snapshot; the first read does, hence the count.
    ExecSql(m_db, "BEGIN; SELECT count(*) FROM sqlite_master;");
}

QByteArray CipherTableFile::beginSharedRead(const QByteArray&)
{
    beginRead();
    return {};
}

TableFile::Stamp CipherTableFile::stamp()
{
    beginAccess();
    // data_version changes when another connection commits, not for this connection's own writes,
    // which is why the stamp carries writeCount() too. The reset after reading ends the statement,
    // which would otherwise hold a read open.
    m_dataVersion.reset();
    const qint64 version = m_dataVersion.step() ? m_dataVersion.columnInt(0) : 0;
    m_dataVersion.reset();
    // Another connection changed the file: rows cached here may be stale.
    if (version != m_lastDataVersion)
        cacheClear();
    m_lastDataVersion = version;
    return {version, writeCount()};
}

SqlStatement CipherTableFile::prepare(const QByteArray& sql)
{
    return SqlStatement(m_db, sql);
}

void CipherTableFile::exec(const QByteArray& sql)
{
    ExecSql(m_db, sql);
}

void CipherTableFile::execQuietly(const QByteArray& sql)
{
    sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
}

bool CipherTableFile::inTransaction() const
{
    // Asked of SQLite and not kept in a flag, because some errors, such as a full disk, can make
    // it roll back by itself.
    return !sqlite3_get_autocommit(m_db);
}

bool CipherTableFile::tableExists(const QString& name)
{
    return tableIn(m_db, name);
}

QByteArray CipherTableFile::columnName(const QString& name) const
{
    return QuoteIdentifier(name);
}

qint64 CipherTableFile::runInsert(SqlStatement& stmt)
{
    runWrite(stmt);
    // Must follow the insert at once, since the number is that of the connection's latest insert.
    // With an AUTOINCREMENT field it is that field's value.
    return sqlite3_last_insert_rowid(m_db);
}

bool CipherTableFile::runRowWrite(SqlStatement& stmt)
{
    runWrite(stmt);
    // False when the WHERE matched no row, as when the row is already gone; a row set to the
    // values it had still counts.
    return sqlite3_changes(m_db) > 0;
}

// The range's rows are found through the date's index: SQLite would rather
// walk the order's.
QByteArray CipherTableFile::rangeIndexHint(const QString& field) const
{
    // A case-insensitive index is passed over because its first key is the folded column. SQLite
    // refuses a statement whose INDEXED BY names a missing index, so the hint needs the schema's
    // index in the file.
    for (const IndexDef& index : m_schema.indexes)
        if (!index.caseInsensitive && index.fields.first().compare(field, Qt::CaseInsensitive) == 0)
            return " INDEXED BY " + QuoteIdentifier(index.name);
    return {};
}

QByteArray CipherTableFile::foldSql(const QByteArray& column) const
{
    return "lc_fold(" + column + ")";
}

qint64 CipherTableFile::lastNumberGiven()
{
    beginAccess();
    // sqlite_sequence exists only once a table with AUTOINCREMENT was created, so without such a
    // field the query could not be prepared.
    if (m_schema.autoIncField() < 0)
        return 0;
    SqlStatement read(m_db, "SELECT seq FROM sqlite_sequence WHERE name = ?");
    read.bindText(1, kDataTable);
    return read.step() ? read.columnInt(0) : 0;
}

void CipherTableFile::releaseReadPages()
{
    // Frees cache pages not in use; later reads have to fetch and decrypt them again.
    sqlite3_db_release_memory(m_db);
}

void CipherTableFile::keepNumbersAbove(qint64 number)
{
    // The number only goes up: with 120 given last, 100 changes nothing, while 500 makes the next
    // new row 501.
    if (m_schema.autoIncField() < 0 || number <= lastNumberGiven())
        return;
    beforeWrite();
    beginAccess();
    SqlStatement raise(m_db, "UPDATE sqlite_sequence SET seq = ?1 WHERE name = ?2");
    raise.bindInt(1, number);
    raise.bindText(2, kDataTable);
    raise.run();
    // SQLite adds the table's row here with the first insert; before that the update finds
    // nothing, and the row is added by hand.
    if (sqlite3_changes(m_db) == 0) {
        SqlStatement first(m_db, "INSERT INTO sqlite_sequence(name, seq) VALUES(?2, ?1)");
        first.bindInt(1, number);
        first.bindText(2, kDataTable);
        first.run();
    }
    afterWrite();
}
