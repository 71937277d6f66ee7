/*
 * Gives one table a shared layer of prepared SQL over two kinds of storage, a local SQLCipher file
 * or a server table, chosen by the path. Reads and writes go through beginAccess, which opens a
 * batch transaction and enlists it with the commit scheduler when commits are deferred;
 * afterWrites counts the rows and commits a full batch. Row writes are bracketed by openWatch and
 * closeWatch or undoWatch, so a row and its watchers' work stand or fall together. A cache of
 * recent rows serves single reads and sort keys, and a rollback empties it. schemaLoaded must run
 * before the row statements are used.
 */
#include "platform/table/table_file.h"

#include "platform/table/cipher_table_file.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/server_table_file.h"
#include "platform/errors/errors.h"
#include "platform/table/extra_tables.h"
#include "platform/table/file_extensions.h"
#include "platform/table/storage_fault.h"
#include "platform/table/text_fold.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>

#include <algorithm>
#include <limits>
#include <utility>
#include <cstdio>

namespace {

// Rows of one batch transaction before it commits without waiting for the
// event loop: large enough that a full pass costs few commits, small enough
// that its dirty pages stay within the page cache.
constexpr int kMaxBatchWrites = 20000;
// A row's slot is its number modulo this count, so rows 5 and 4101 share slot 5 and the one stored
// later replaces the other.
constexpr size_t kRowCacheSlots = 4096;

// Null and empty text both fold to the null alternative. bindFolded stores this form and sortKeyOf
// compares by it, so a key built in memory agrees with one read from the fold column.
RawValue foldedRaw(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QByteArray folded = FoldText(value.toString()).toUtf8();
    if (folded.isEmpty())
        return {};
    return folded;
}

// A row read or written by its number that another connection deleted.
EDatabaseError rowDeleted(const QString& fileName)
{
    return EDatabaseError(QStringLiteral("O registro foi excluído de %1 por outro programa.").arg(fileName));
}

// The watchers of one kind of event, by id.
using Listeners = std::vector<std::pair<int, std::function<void()>>>;

// Both listener lists draw from the one counter passed in by the callers, so an id names a single
// listener across the two lists.
int addListener(Listeners& listeners, int& lastId, std::function<void()> listener)
{
    const int id = ++lastId;
    listeners.emplace_back(id, std::move(listener));
    return id;
}

// An id that is not in the list removes nothing, so unwatching twice does no harm to the other
// listeners.
void removeListener(Listeners& listeners, int id)
{
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

// Runs a copy of the list: a listener may unwatch, itself or another one.
void runListeners(const Listeners& listeners)
{
    // A listener removed by an earlier one is still called in this round, and one added meanwhile
    // waits for the next.
    const Listeners running = listeners;
    for (const auto& [id, listener] : running)
        listener();
}

} // namespace

const QStringList& TableFile::sideFileSuffixes()
{
    return CipherTableFile::sideFileSuffixes();
}

// The path alone picks the storage. Passwords go to the local kind and are not used for a server
// table.
std::shared_ptr<TableFile> TableFile::open(const QString& path, const QStringList& passwords, Access access)
{
    if (IsServerTablePath(path))
        return ServerTableFile::open(path, access);
    return CipherTableFile::open(path, passwords, access);
}

// The two flags are changed after the open, so whatever open itself does still runs under the
// usual rules for commits and threads.
std::shared_ptr<TableFile> TableFile::openReader(const QString& path, const QStringList& passwords)
{
    std::shared_ptr<TableFile> reader = open(path, passwords, Access::ReadOnly);
    // Its transactions are its user's own, on the thread that reads.
    reader->m_deferCommits = false;
    // Lifts the opening-thread check in beginAccess, since this object is used from another
    // thread.
    reader->m_handedOver = true;
    return reader;
}

// The password has no part in making a server table and is dropped for that kind of path.
void TableFile::create(const QString& path, const TableSchema& schema, const QString& password)
{
    if (IsServerTablePath(path))
        ServerTableFile::create(path, schema);
    else
        CipherTableFile::create(path, schema, password);
}

// Throws at the first rule the schema breaks and changes nothing. Other methods here count on
// these rules instead of testing them again.
void TableFile::checkSchema(const QString& fileName, const TableSchema& schema)
{
    const auto bad = [&fileName](const QString& why) {
        return EDatabaseError(QStringLiteral("Estrutura inválida para %1: %2").arg(fileName, why));
    };
    int autoIncs = 0;
    for (qsizetype i = 0; i < schema.fields.size(); ++i) {
        const FieldDef& f = schema.fields[i];
        // The leading '#' is kept for columns made here: schemaLoaded names the folded copy of a
        // text field "#fold " plus the field's name.
        if (f.name.isEmpty() || f.name.startsWith(QLatin1Char('#')))
            throw bad(QStringLiteral("nome de campo vazio ou reservado."));
        // Looking a repeated name up gives the position of one of its fields, so the other one
        // does not find itself.
        if (schema.fieldIndex(f.name) != i)
            throw bad(QStringLiteral("campo '%1' repetido.").arg(f.name));
        if (f.type == TFieldType::ftString && f.size <= 0)
            throw bad(QStringLiteral("o campo '%1' precisa de um tamanho.").arg(f.name));
        // The comparison counts as 0 or 1, which makes the sum the number of auto-increment
        // fields.
        autoIncs += f.type == TFieldType::ftAutoInc;
    }
    if (autoIncs > 1)
        throw bad(QStringLiteral("mais de um campo auto-incremento."));
    // updateRow and updateStatement keep the set of changed fields as bits of a quint64, so field
    // 63 is the last one that has a bit.
    if (schema.fields.size() > 64)
        throw bad(QStringLiteral("campos demais."));
    for (const IndexDef& index : schema.indexes) {
        if (index.name.isEmpty() || index.fields.isEmpty())
            throw bad(QStringLiteral("índice sem nome ou sem campos."));
        for (const QString& field : index.fields)
            if (schema.fieldIndex(field) < 0)
                throw bad(QStringLiteral("o índice '%1' usa o campo '%2', que não existe.").arg(index.name, field));
        // The first field is the one tested because it is the one schemaLoaded gives a folded
        // column for such an index.
        if (index.caseInsensitive
            && schema.fields[schema.fieldIndex(index.fields.first())].type != TFieldType::ftString)
            throw bad(QStringLiteral("o índice '%1' só pode ignorar maiúsculas num campo texto.").arg(index.name));
    }
}

// True for an index on the auto-increment field alone. The final test matters when the schema has
// no such field: an unknown index field and the absent auto-increment field would both give a
// negative position and could compare equal.
bool TableFile::isRowNumberIndex(const TableSchema& schema, const IndexDef& index)
{
    return !index.caseInsensitive && index.fields.size() == 1
           && schema.fieldIndex(index.fields.first()) == schema.autoIncField() && schema.autoIncField() >= 0;
}

TableFile::TableFile(QString path, QString fileName)
    : m_path(std::move(path)), m_fileName(std::move(fileName)), m_cache(kRowCacheSlots), m_thread(OpeningThread())
{
    // beginAccess reads this flag to decide whether an access joins a deferred batch, and
    // leaveScheduler to decide whether there is an entry to withdraw.
    m_deferCommits = CommitScheduler::Available();
}

TableFile::~TableFile() = default;

// Ends the open batch first, then leaves the scheduler, then lets go of the watchers and
// statements. SQLite does not fully close a connection that still has prepared statements, so
// those held here must be gone before it closes. A failed commit is printed and not thrown, so the
// rest of the closing still runs.
void TableFile::closeDown()
{
    try {
        // A bulk load never ended is not kept: its table would lack its indexes.
        if (m_bulkLoading)
            rollBack();
        // After the rollback above no transaction is left, and this then does no more than
        // withdraw from the scheduler.
        commit();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().toLocal8Bit().constData());
    }
    // Needed although commit withdraws too: a commit that finds the file busy throws before it
    // gets that far, and the scheduler would keep a pointer to a closed file.
    leaveScheduler();
    // Watchers hold statements of their own on the connection.
    m_watchers.clear();
    m_extraView.reset();
    m_openWatch = SqlStatement();
    m_closeWatch = SqlStatement();
    m_readRow = SqlStatement();
    m_insert = SqlStatement();
    m_delete = SqlStatement();
    m_updates.clear();
    m_sortKeys.clear();
}

// Derives the folded fields, the column names and the statements from m_schema, which must already
// be filled in. The order counts: the column names depend on which fields are folded, and the
// statements are built from both. With everyText each text field gets a folded column, not just
// those that an index needs.
void TableFile::schemaLoaded(bool everyText)
{
    m_foldedFields.clear();
    for (const IndexDef& index : m_schema.indexes) {
        const int field = m_schema.fieldIndex(index.fields.first());
        // Two indexes may start with the same field. Without the isFolded test its fold column
        // would be listed twice in the INSERT.
        if (index.caseInsensitive && field >= 0 && !isFolded(field))
            m_foldedFields.push_back(field);
    }
    if (everyText) {
        for (int field = 0; field < int(m_schema.fields.size()); ++field)
            if (m_schema.fields[field].type == TFieldType::ftString && !isFolded(field))
                m_foldedFields.push_back(field);
    }
    m_columns.clear();
    m_foldColumns.clear();
    for (int field = 0; field < int(m_schema.fields.size()); ++field) {
        const QString& name = m_schema.fields[field].name;
        m_columns.push_back(columnName(name));
        // The empty entry for a field that is not folded keeps this list aligned with the field
        // numbers.
        m_foldColumns.push_back(isFolded(field) ? columnName(QStringLiteral("#fold ") + name) : QByteArray());
    }
    prepareStatements();
}

bool TableFile::isFolded(int field) const
{
    return std::find(m_foldedFields.begin(), m_foldedFields.end(), field) != m_foldedFields.end();
}

// What is done depends on the access: the names of the extra tables are recorded for any access,
// missing tables are made for ReadWrite and Verbatim, and watchers are set up for ReadWrite alone.
void TableFile::addExtensions(Access access, const std::function<void(const QByteArray& createSql)>& make)
{
    const FileExtensions extensions = ExtensionsOf(m_fileName);
    for (const ExtraTableDef& table : extensions.tables)
        m_extraTables << table.name;
    if (access != Access::ReadWrite && access != Access::Verbatim)
        return;
    // The statements for all missing tables are joined and handed to make in a single call, which
    // is left out when nothing is missing.
    QByteArray missing;
    for (const ExtraTableDef& table : extensions.tables)
        if (!tableExists(table.name))
            missing += table.createSql;
    if (!missing.isEmpty())
        make(missing);
    if (access == Access::Verbatim)
        return;
    for (const auto& makeWatcher : extensions.watchers)
        m_watchers.push_back(makeWatcher());
    // The inner pointer shares ownership with an empty one, so it points at this object without
    // owning it. An owning pointer would form a cycle and the file would never be destroyed.
    if (!m_watchers.empty())
        m_extraView.reset(new ExtraTables(std::shared_ptr<TableFile>(std::shared_ptr<TableFile>(), this)));
}

bool TableFile::hasTable(const QString& name)
{
    beginAccess();
    return tableExists(name);
}

// Runs the work in a transaction of its own that is kept whole or taken back whole. While it runs,
// commitBatch returns at once, so neither a full batch nor a call to commit can split it.
void TableFile::allOrNothing(const std::function<void()>& work)
{
    // A nested call joins the outer one. If its work throws and the exception travels on, the
    // outer call rolls everything back.
    if (m_allOrNothing > 0) {
        work();
        return;
    }
    // Commits what the batch held before, so a rollback below takes back the work and nothing
    // older. If the file is busy this throws and the work does not start.
    commitBatch(BusyFile::Final);
    exec("BEGIN;");
    ++m_batch;
    if (m_deferCommits)
        CommitScheduler::Enlist(this);
    ++m_allOrNothing;
    try {
        work();
    } catch (...) {
        // Lowered before the rollback, whose listeners may use the file again and must find
        // commits working as usual.
        m_allOrNothing = 0;
        rollBack();
        throw;
    }
    // Lowered first, or commitBatch would return without committing.
    m_allOrNothing = 0;
    commitBatch(BusyFile::Final);
}

// Writes the folded copy of a text, with NULL for an empty one, to match the keys that sortKeyOf
// builds.
void TableFile::bindFolded(SqlStatement& stmt, int parameter, const QVariant& value) const
{
    const RawValue folded = foldedRaw(value);
    if (IsNullRaw(folded))
        stmt.bindNull(parameter);
    else
        stmt.bindText(parameter, std::get<QByteArray>(folded));
}

// Opens the savepoint lc_row around one row write and returns whether it did. The caller hands
// that result to closeWatch on success or to undoWatch on failure. Without watchers, and where the
// storage does not ask for a savepoint on each write, nothing is opened.
bool TableFile::openWatch()
{
    if (m_watchers.empty() && !savesEachWrite())
        return false;
    // Outside a transaction SQLite's savepoint begins one and a server
    // refuses it: the transaction is begun here, for both.
    m_watchBegan = !inTransaction();
    if (m_watchBegan)
        exec("BEGIN;");
    m_openWatch.run();
    return true;
}

void TableFile::tellWatchers(const RowWrite& write)
{
    for (const auto& watcher : m_watchers)
        watcher->Written(*m_extraView, write);
}

// Releases the savepoint, and commits only if openWatch began the transaction. Inside a batch the
// row stays uncommitted until the batch ends.
void TableFile::closeWatch(bool watched)
{
    if (!watched)
        return;
    m_closeWatch.run();
    if (std::exchange(m_watchBegan, false))
        exec("COMMIT;");
}

// Takes back the row and what its watchers wrote. Inside a batch it returns to the savepoint, so
// earlier rows of the batch remain; otherwise it ends the transaction openWatch began. If the
// failure has already ended the transaction there is nothing to undo.
void TableFile::undoWatch(bool watched)
{
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow. Errors
    // are swallowed here so that the caller's exception is the one that gets out.
    if (watched && inTransaction())
        execQuietly(std::exchange(m_watchBegan, false) ? "ROLLBACK;" : "ROLLBACK TO lc_row; RELEASE lc_row;");
}

void TableFile::prepareStatements()
{
    QByteArrayList columns;
    QByteArrayList marks;
    for (int f = 0; f < int(m_schema.fields.size()); ++f) {
        columns << fieldColumn(f);
        marks << "?";
    }
    // Taken before the fold columns are added, so a row read has one column per field, in field
    // order. With three fields, the second of them folded, the SELECT has three columns and the
    // INSERT four marks, the last for the folded copy.
    const QByteArray selectList = columns.join(", ");
    for (const int field : m_foldedFields) {
        columns << foldColumn(field);
        marks << "?";
    }
    m_readRow = prepare("SELECT " + selectList + " FROM " + m_dataTable + " WHERE rowid = ?");
    m_insert = prepare("INSERT INTO " + m_dataTable + "(" + columns.join(", ") + ") VALUES(" + marks.join(", ") + ")"
                       + insertReturning());
    m_delete = prepare("DELETE FROM " + m_dataTable + " WHERE rowid = ?" + rowWriteReturning());
    // Prepared once: a save runs them both.
    m_openWatch = prepare("SAVEPOINT lc_row");
    m_closeWatch = prepare("RELEASE lc_row");
}

// Opens the batch on the first access, read or write, and later accesses find it open and join it.
// For a reader, or where no scheduler is available, no transaction is begun here.
void TableFile::beginAccess()
{
    Q_ASSERT_X(m_handedOver || OnOpeningThread(m_thread), "TableFile", "used off the thread that opened it");
    beforeAccess();
    if (!m_deferCommits || inTransaction())
        return;
    exec("BEGIN;");
    ++m_batch;
    // Enlisted only once BEGIN has succeeded, so a failed start leaves no entry behind.
    CommitScheduler::Enlist(this);
}

// A busy file throws from here but keeps the batch open, so the commit can be tried again later.
void TableFile::commit()
{
    commitBatch(BusyFile::Retry);
}

// For a caller who must know the outcome now: a busy file ends the batch as any other failure
// does, with a rollback and an exception.
void TableFile::commitNow()
{
    commitBatch(BusyFile::Final);
}

// Ends the batch. On success the write count starts again from zero; on failure the exception goes
// on after a rollback, except for a busy file under Retry, where batch, count and scheduler entry
// all stay.
void TableFile::commitBatch(BusyFile busy)
{
    if (m_allOrNothing > 0)
        return; // the work commits at its end
    if (!inTransaction()) {
        // The transaction may have ended some other way, so the entry in the scheduler is
        // withdrawn even with nothing to commit.
        leaveScheduler();
        return;
    }
    try {
        exec("COMMIT;");
    } catch (const EStorageError& e) {
        // A busy file keeps the batch open for the next attempt, unless the
        // caller must know now; any other failure ends it.
        if (inTransaction() && e.Fault() == StorageFault::Locked && busy == BusyFile::Retry)
            throw;
        rollBack();
        throw;
    }
    m_batchWrites = 0;
    leaveScheduler();
}

// Also called when the database has already ended the transaction by itself. There is then nothing
// to roll back, but the count, the scheduler entry, the cache and the listeners still have to
// follow.
void TableFile::rollBack()
{
    if (inTransaction())
        execQuietly("ROLLBACK;");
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

// The listener runs after the transaction has ended and the cache is empty, so rows it reads come
// from the file. The id returned is for unwatchRollBacks.
int TableFile::watchRollBacks(std::function<void()> listener)
{
    return addListener(m_rollBackListeners, m_lastListenerId, std::move(listener));
}

void TableFile::unwatchRollBacks(int id)
{
    removeListener(m_rollBackListeners, id);
}

// The listener runs before a write touches the file, once per call and not per row: an updateField
// over a thousand rows calls it once. It is also called for a write that then fails.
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

// Runs a write and notices when its failure took the whole batch with it.
void TableFile::runWrite(SqlStatement& stmt)
{
    // Noted beforehand, because afterwards a lost batch and a write that had none look the same.
    const bool inBatch = inTransaction();
    try {
        stmt.run();
    } catch (const EStorageError&) {
        // Some failures (a full disk among them) roll the whole batch back.
        if (inBatch && !inTransaction())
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

void TableFile::afterWrite()
{
    afterWrites(1);
}

// Counts rows for the batch limit and commits once it is reached. If that commit finds the file
// busy the count stays at the limit, so the next write tries to commit again.
void TableFile::afterWrites(size_t count)
{
    m_writes += count;
    // Capped before the cast, so a huge count cannot overflow an int. A write of 50000 rows adds
    // 20000, which is enough to fill the batch.
    m_batchWrites += int(std::min<size_t>(count, kMaxBatchWrites));
    // A bulk load commits once, at its end: with no index to keep, its rows
    // cost no more in one transaction, and a commit half-way would keep
    // rows without their indexes.
    if (m_batchWrites >= kMaxBatchWrites && !m_bulkLoading)
        commit();
}

// The schema's type decides how the column is read, not the type found in storage; only NULL is
// looked at first, and it gives an invalid QVariant.
QVariant TableFile::valueColumn(const SqlStatement& stmt, int column, int field) const
{
    if (stmt.columnType(column) == SQLITE_NULL)
        return {};
    switch (m_schema.fields[field].type) {
    case TFieldType::ftString:
        return QString::fromUtf8(stmt.columnText(column));
    case TFieldType::ftDate:
        // A date is read as its Julian day number: 2451545 gives 1 January 2000.
        return QDate::fromJulianDay(stmt.columnInt(column));
    case TFieldType::ftFloat:
        return stmt.columnDouble(column);
    case TFieldType::ftAutoInc:
        return stmt.columnInt(column);
    }
    return {};
}

// Copies one column without building a QVariant, going by the type found in storage. Dates are
// therefore copied as whole day numbers.
void TableFile::appendColumn(CopiedRows& copy, int copyColumn, const SqlStatement& stmt, int column, int field) const
{
    switch (stmt.columnType(column)) {
    case SQLITE_NULL:
        copy.appendNull(copyColumn);
        break;
    case SQLITE_INTEGER:
        // A whole amount may come back as an integer. Reading it as a double keeps one kind of
        // number in the copy of a float field.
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

// Gives a column in the form sort keys are compared in. It must agree with RawFromValue, which
// sortKeyOf uses for rows held in memory.
RawValue TableFile::rawColumn(const SqlStatement& stmt, int column, int field) const
{
    switch (stmt.columnType(column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        // Without this an amount of 5 stored as an integer would give a key of another kind than
        // the same amount taken from a cached row.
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
    // The cases are positions in the RawValue variant: 0 null, 1 whole number, 2 double, 3 text.
    // Changing the order of its alternatives means changing each switch of this kind.
    switch (raw.index()) {
    case 0:
        stmt.bindNull(parameter);
        break;
    case 1:
        // In raw form a date is just a day number, so the field's type has to say which binding it
        // takes.
        if (m_schema.fields[field].type == TFieldType::ftDate)
            stmt.bindDate(parameter, std::get<qint64>(raw));
        else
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

// Returns a row from its cache slot or from the file. A cached row is returned without opening a
// batch; a row missing from the file throws. With Bypass a row read from the file leaves the slot
// as it was.
Record TableFile::readRow(qint64 rowid, RowCache cache)
{
    CacheSlot& slot = m_cache[size_t(rowid) % kRowCacheSlots];
    if (slot.rowid == rowid)
        return slot.row;
    beginAccess();
    m_readRow.reset();
    m_readRow.bindInt(1, rowid);
    if (!m_readRow.step()) {
        // Reset on both ways out, so that no half-read statement stays active on the connection
        // when the batch commits.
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

// Writes a new row and returns its number. The caller's record receives that number in its
// auto-increment field, and gets its old value back if the write or a watcher fails.
qint64 TableFile::insertRow(Record& row)
{
    beforeWrite();
    beginAccess();
    // Fills a short record with null values, so there is one for each parameter below.
    row.resize(size_t(m_schema.fields.size()));
    m_insert.reset();
    int parameter = 1;
    for (int i = 0; i < m_schema.fields.size(); ++i)
        bindValue(m_insert, parameter++, i, row[size_t(i)]);
    // The folded copies follow the plain fields, in the order prepareStatements gave the marks.
    for (const int field : m_foldedFields)
        bindFolded(m_insert, parameter++, row[size_t(field)]);
    const int autoInc = m_schema.autoIncField();
    const QVariant givenNumber = autoInc >= 0 ? row[size_t(autoInc)] : QVariant();
    const bool watched = openWatch();
    qint64 rowid = 0;
    try {
        rowid = runInsert(m_insert);
        // Set before the watchers are told, so they see the row with the number it was stored
        // under.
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
    // Cached only once the savepoint is released. If the commit in afterWrite then fails and rolls
    // back, the cache is emptied again.
    cacheStore(rowid, row);
    afterWrite();
    return rowid;
}

// Returns the UPDATE for one set of changed fields, prepared at its first use. Bit i stands for
// field i, so fields 0 and 2 give key 5. Parameters are the changed fields in order, then the
// folded copies of those that have one, then the row number; callers must bind in that order. The
// set must not be empty.
SqlStatement& TableFile::updateStatement(quint64 changedFields)
{
    auto it = m_updates.find(changedFields);
    if (it != m_updates.end())
        return it->second;
    QByteArrayList sets;
    for (int i = 0; i < m_schema.fields.size(); ++i)
        if (changedFields & (quint64(1) << i))
            sets << fieldColumn(i) + " = ?";
    for (const int field : m_foldedFields)
        if (changedFields & (quint64(1) << field))
            sets << foldColumn(field) + " = ?";
    SqlStatement stmt =
        prepare("UPDATE " + m_dataTable + " SET " + sets.join(", ") + " WHERE rowid = ?" + rowWriteReturning());
    return m_updates.emplace(changedFields, std::move(stmt)).first->second;
}

// Tells updateRow whether a field needs writing. Null and empty text count as the same, so
// changing one into the other writes nothing. For the other types null equals only null, so a zero
// replacing a null is a change.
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

// Writes only the fields that differ between the two records, so columns the caller did not change
// are left as they are in the file. Both records must have one value per field. The auto-increment
// field may not differ, as it is the row's number.
void TableFile::updateRow(qint64 rowid, const Record& before, const Record& after)
{
    Q_ASSERT(before.size() == size_t(m_schema.fields.size()) && after.size() == before.size());
    quint64 changed = 0;
    for (int i = 0; i < m_schema.fields.size(); ++i)
        if (!sameValue(i, before[size_t(i)], after[size_t(i)]))
            changed |= quint64(1) << i;
    // Returns before beforeWrite and beginAccess, so saving an unchanged row alerts no listener
    // and opens no transaction.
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
    // After the loops the counter stands at the last mark, the one for the row number.
    stmt.bindInt(parameter, rowid);
    const bool watched = openWatch();
    try {
        if (!runRowWrite(stmt)) {
            // No row had this number, so a cached copy of it would be stale.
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

// Writes one field of many rows with a single statement. The writes must come sorted by row
// number. With a stride of 1000 and 2500 writes, progress is called at 1000 and at 2000. An
// exception thrown from it takes back all rows of this call, as a failing row does.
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
    const bool folded = isFolded(field);
    SqlStatement& update = updateStatement(quint64(1) << field);
    // A folded field takes two values, the text and its folded copy, which moves the row number
    // from the second parameter to the third.
    const int rowidParameter = folded ? 3 : 2;
    // Inside the batch, but all or nothing: a failing row takes back the
    // rows written before it, and nothing the batch held before.
    const bool began = !inTransaction(); // as for a row's savepoint (openWatch)
    exec(began ? "BEGIN; SAVEPOINT lc_bulk;" : "SAVEPOINT lc_bulk;");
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
            if (!runRowWrite(update))
                throw rowDeleted(fileName());
        }
        // The watchers are told once, of all rows together, and still inside the savepoint, so a
        // watcher that throws undoes the field writes as well.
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
        exec(began ? "RELEASE lc_bulk; COMMIT;" : "RELEASE lc_bulk;");
    } catch (...) {
        // A severe failure may already have ended the transaction, and then there is no savepoint
        // to return to.
        if (inTransaction())
            execQuietly(began ? "ROLLBACK;" : "ROLLBACK TO lc_bulk; RELEASE lc_bulk;");
        throw;
    }
    // Done only after the savepoint is released, so a failure leaves the cache true to the file.
    // Slots holding other rows are left alone, since one field is not enough to cache a whole row.
    for (const FieldWrite& write : writes) {
        CacheSlot& slot = m_cache[size_t(write.rowid) % kRowCacheSlots];
        if (slot.rowid == write.rowid)
            slot.row[size_t(field)] = write.value;
    }
    // Counted after the loop, so a set larger than the batch limit is not committed half-way.
    afterWrites(writes.size());
}

// Deletes a row and, if there are watchers, hands them its former values. Deleting a row that is
// already gone is not an error.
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
            // Bypass, because the row is about to go and is not worth a cache slot.
            stored = readRow(rowid, RowCache::Bypass);
        } catch (const EDatabaseError&) {
        }
    }
    // With watchers present and the row already gone, no savepoint is opened: the DELETE matches
    // nothing and nobody is told.
    const bool watched = (stored || m_watchers.empty()) && openWatch();
    try {
        runRowWrite(m_delete);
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

// Watchers get one event for the whole table, without row numbers or values. It counts as a single
// write towards the batch limit, whatever the number of rows.
void TableFile::deleteAllRows()
{
    beforeWrite();
    beginAccess();
    const bool watched = openWatch();
    try {
        exec("DELETE FROM " + m_dataTable + ";");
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
// Counts again only when the stamp has changed since the last count; otherwise the stored number
// is returned.
qint64 TableFile::rowCount()
{
    // Taken before counting, so a change made meanwhile shows as a different stamp at the next
    // call and leads to a new count.
    const Stamp now = stamp();
    if (!(now == m_countedAt)) {
        {
            // The inner block ends the statement before releaseReadPages is called.
            SqlStatement count = prepare("SELECT count(*) FROM " + m_dataTable);
            m_countedRows = count.step() ? count.columnInt(0) : 0;
        }
        releaseReadPages();
        m_countedAt = now;
    }
    return m_countedRows;
}

QByteArray TableFile::columnSql(const KeyPartSpec& part) const
{
    return part.folded ? foldColumn(part.field) : fieldColumn(part.field);
}

// The row number comes last, so rows with equal keys have a fixed order. orderedScanFrom needs
// that to continue exactly after a given row.
QByteArray TableFile::orderBySql(const OrderSpec& order) const
{
    QByteArrayList terms;
    for (const KeyPartSpec& part : order.parts)
        terms << columnSql(part) + nullsFirst();
    terms << "rowid";
    return " ORDER BY " + terms.join(", ");
}

// The scan returns the row number, then the parts of the key, then the extra fields. The caller
// steps through it, and the statement comes with its bounds already bound.
SqlStatement TableFile::orderedScan(const OrderSpec& order, const std::vector<int>& extraFields,
                                    const std::optional<DateRange>& range)
{
    beginAccess();
    QByteArrayList columns{"rowid"};
    for (const KeyPartSpec& part : order.parts)
        columns << columnSql(part);
    for (const int field : extraFields)
        columns << fieldColumn(field);
    QByteArray from = " FROM " + m_dataTable;
    if (!range) {
        return prepare("SELECT " + columns.join(", ") + from + orderBySql(order));
    }
    from += rangeIndexHint(m_schema.fields[range->field].name);
    // An empty date is in no range; the bounds are bound, never written.
    const QByteArray column = fieldColumn(range->field);
    // Either end of the range may be open. With both open, this test is what still keeps empty
    // dates out.
    QByteArray where = " WHERE " + column + " IS NOT NULL";
    if (range->from)
        where += " AND " + column + " >= ?1";
    // Parameters from 1 without a gap: a server must know the type of each.
    const int toParameter = range->from ? 2 : 1;
    if (range->to)
        where += " AND " + column + " <= ?" + QByteArray::number(toParameter);
    SqlStatement scan = prepare("SELECT " + columns.join(", ") + from + where + orderBySql(order));
    if (range->from)
        scan.bindDate(1, *range->from);
    if (range->to)
        scan.bindDate(toParameter, *range->to);
    return scan;
}

// Returns up to limit rows that follow a known place in the order. Given a key without empty parts
// it seeks straight past that key and ignores skip; otherwise it passes over skip rows, so skip
// must then be the number of rows before the wanted place.
SqlStatement TableFile::orderedScanFrom(const OrderSpec& order, const SortKey* after, qint64 skip, qint64 limit)
{
    beginAccess();
    QByteArrayList columns{"rowid"};
    for (const KeyPartSpec& part : order.parts)
        columns << columnSql(part);
    // A row value compares as the order sorts, but an empty part compares
    // with nothing: such a key is passed by counting rows instead.
    const bool seek = after && std::none_of(after->parts.begin(), after->parts.end(), IsNullRaw);
    QByteArray sql = "SELECT " + columns.join(", ") + " FROM " + m_dataTable;
    if (seek) {
        QByteArrayList places;
        // One mark more than there are parts, for the row number. Two parts give (a, b, rowid) >
        // (?1, ?2, ?3) with LIMIT ?4; without a seek it is LIMIT ?1 OFFSET ?2.
        for (size_t i = 0; i <= order.parts.size(); ++i)
            places << "?" + QByteArray::number(i + 1);
        sql += " WHERE (" + columns.mid(1).join(", ") + (order.parts.empty() ? "" : ", ") + "rowid) > ("
               + places.join(", ") + ")";
    }
    // Parameters from 1 without a gap: a server must know the type of each.
    const int limitParameter = seek ? int(order.parts.size()) + 2 : 1;
    sql += orderBySql(order) + " LIMIT ?" + QByteArray::number(limitParameter);
    if (!seek)
        sql += " OFFSET ?" + QByteArray::number(limitParameter + 1);
    SqlStatement scan = prepare(sql);
    if (seek) {
        for (size_t i = 0; i < after->parts.size(); ++i) {
            const RawValue& part = after->parts[i];
            switch (part.index()) {
            case 1:
                if (m_schema.fields[order.parts[i].field].type == TFieldType::ftDate)
                    scan.bindDate(int(i) + 1, std::get<qint64>(part));
                else
                    scan.bindInt(int(i) + 1, std::get<qint64>(part));
                break;
            case 2:
                scan.bindDouble(int(i) + 1, std::get<double>(part));
                break;
            // What is left here is text, since a key with a null part does not seek.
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

// The row number is not among the columns: column i of the scan is fields[i].
SqlStatement TableFile::orderedRows(const OrderSpec& order, const std::vector<int>& fields)
{
    beginAccess();
    QByteArrayList columns;
    for (const int field : fields)
        columns << fieldColumn(field);
    return prepare("SELECT " + columns.join(", ") + " FROM " + m_dataTable + orderBySql(order));
}

// Finds the last row in the order whose first part is below the bound, or, with no bound, the last
// one whose first part is empty. The bound is bound as a date or a whole number, so the first part
// must be a field of such a kind.
SqlStatement TableFile::lastInOrder(const OrderSpec& order, const std::vector<int>& fields,
                                    std::optional<qint64> before)
{
    Q_ASSERT(!order.parts.empty());
    beginAccess();
    QByteArrayList columns;
    for (const int field : fields)
        columns << fieldColumn(field);
    // Each term is turned round, the row number included, so the first row of this order is the
    // last of the one orderBySql gives.
    QByteArrayList descending;
    for (const KeyPartSpec& part : order.parts)
        descending << columnSql(part) + " DESC" + nullsLast();
    descending << "rowid DESC";
    const QByteArray first = columnSql(order.parts.front());
    SqlStatement last = prepare("SELECT " + columns.join(", ") + " FROM " + m_dataTable + " WHERE " + first
                                + (before ? " < ?1" : " IS NULL") + " ORDER BY " + descending.join(", ") + " LIMIT 1");
    if (before) {
        if (m_schema.fields[order.parts.front().field].type == TFieldType::ftDate)
            last.bindDate(1, *before);
        else
            last.bindInt(1, *before);
    }
    return last;
}

// Builds one query in which a row must meet every condition, and meets a condition if any of its
// fields does. Column 0 is the row number and column 1 the field asked for. An unknown field name
// throws before anything is prepared.
SqlStatement TableFile::searchScan(const std::vector<RowCondition>& conditions, int field)
{
    beginAccess();
    QByteArrayList terms;
    QList<QVariant> values; // qint64 bounds, dates and UTF-8 texts, in the order of their parameters
    // Stores the value and returns its mark, so the third value becomes ?3. Searched text thus
    // does not become part of the SQL.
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
            const QByteArray column = fieldColumn(f);
            if (condition.kind == RowCondition::Kind::Contains) {
                // Uses the stored folded copy where there is one and folds in SQL where there is
                // not. The searched text is folded too, so both sides compare alike.
                const QByteArray text = isFolded(f) ? foldColumn(f) : foldSql(column);
                either << findFunction() + "(" + text + ", " + parameter(FoldText(condition.text).toUtf8()) + ") > 0";
                continue;
            }
            // Amounts compare to the cent, whatever the double holds beyond it.
            const bool amount = def.type == TFieldType::ftFloat;
            // The bounds for an amount are in cents: from 1000 to 2000 matches 10.00 to 20.00.
            const QByteArray value = amount ? "round(" + column + " * 100)" : column;
            QByteArrayList bounds{column + " IS NOT NULL"};
            // A zero amount is treated like an empty one and matches no range, even one that
            // includes zero.
            if (amount)
                bounds << column + " <> 0";
            const auto bound = [&def](qint64 value) {
                // Turns the day number into a QDate, whose type tells the loop at the end to bind
                // it as a date.
                return def.type == TFieldType::ftDate ? QVariant(QDate::fromJulianDay(value)) : QVariant(value);
            };
            if (condition.low)
                bounds << value + " >= " + parameter(bound(*condition.low));
            if (condition.high)
                bounds << value + " <= " + parameter(bound(*condition.high));
            either << "(" + bounds.join(" AND ") + ")";
        }
        terms << "(" + either.join(" OR ") + ")";
    }
    QByteArray sql = "SELECT rowid, " + fieldColumn(field) + " FROM " + m_dataTable;
    if (!terms.isEmpty())
        sql += " WHERE " + terms.join(" AND ");
    SqlStatement scan = prepare(sql);
    for (int i = 0; i < values.size(); ++i) {
        if (values[i].typeId() == QMetaType::QByteArray)
            scan.bindText(i + 1, values[i].toByteArray());
        else if (values[i].typeId() == QMetaType::QDate)
            scan.bindDate(i + 1, values[i].toDate().toJulianDay());
        else
            scan.bindInt(i + 1, values[i].toLongLong());
    }
    return scan;
}

// The row number is left unbound: the caller resets the statement and binds it for each row.
SqlStatement TableFile::rowColumns(const std::vector<int>& fields)
{
    beginAccess();
    QByteArrayList columns{"rowid"};
    for (const int field : fields)
        columns << fieldColumn(field);
    return prepare("SELECT " + columns.join(", ") + " FROM " + m_dataTable + " WHERE rowid = ?");
}

// Both ends of the stretch are included, and rows come in ascending row number, which readRows
// relies on to walk two lists side by side.
SqlStatement TableFile::rowStretch(const std::vector<int>& fields, qint64 low, qint64 high)
{
    beginAccess();
    QByteArrayList columns{"rowid"};
    for (const int field : fields)
        columns << fieldColumn(field);
    SqlStatement stmt = prepare("SELECT " + columns.join(", ") + " FROM " + m_dataTable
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
    // With low at 0 this makes an empty set span zero rows.
    qint64 high = -1;
};

// Sorts places in the list, not the row numbers themselves. For 7, 3, 5 the result is 1, 2, 0, the
// places of 3, 5 and 7. The numbers must be distinct, since the table used for dense sets has one
// entry for each.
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
    // Dense means at most four numbers of span per row, which also limits the table's size. For 7,
    // 3, 5 the span is 5, within 12, and the table reads 1, -1, 2, -1, 0, where -1 marks a number
    // not asked for.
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

// Copies the rows in file order, which reads neighbours together, and records where each one
// landed so the copy can be shown in the order asked for. The copy must be empty. A row that no
// longer exists throws, and the view order is then not set.
void TableFile::readRows(CopiedRows& copy, const std::vector<qint64>& rowids, const std::vector<int>& fields)
{
    const FileOrder order = positionsInFileOrder(rowids);
    const std::vector<quint32>& positions = order.positions;
    Q_ASSERT(copy.RowCount() == 0);
    copy.reserve(positions.size());
    // Maps a place in the view to a row of the copy. For 7, 3, 5 the rows are copied as 3, 5, 7,
    // and this ends up as 2, 0, 1.
    std::vector<int> rowAt(positions.size());
    const auto store = [&](const SqlStatement& row, size_t position) {
        // Column 0 of both statements is the row number, so field c is in column c + 1.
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
    // Goes on where the pass above stopped, be it at a missing row or at the end of the stretch.
    // If the rows were far apart that pass did not run, and all are read here.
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

// Keeps one statement per order, found by comparing the orders one by one, until closeDown clears
// the list.
SqlStatement& TableFile::sortKeyStatement(const OrderSpec& order)
{
    for (auto& [spec, stmt] : m_sortKeys)
        if (spec == order)
            return stmt;
    QByteArrayList columns;
    for (const KeyPartSpec& part : order.parts)
        columns << columnSql(part);
    m_sortKeys.emplace_back(order,
                            prepare("SELECT " + columns.join(", ") + " FROM " + m_dataTable + " WHERE rowid = ?"));
    return m_sortKeys.back().second;
}

// Gives the place of a row in an order, from the cache if the row is there. Unlike readRow it does
// not throw for a missing row: it returns a key whose parts are all null.
SortKey TableFile::readSortKey(const OrderSpec& order, qint64 rowid)
{
    SortKey key;
    key.rowid = rowid;
    // The number alone is the key in this order, so nothing is read and the row need not exist.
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

// Builds from a row in memory the key that readSortKey would read from the file, so the two can be
// compared with each other.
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

// Replaces whatever row the slot held, without a check.
void TableFile::cacheStore(qint64 rowid, const Record& row)
{
    CacheSlot& slot = m_cache[size_t(rowid) % kRowCacheSlots];
    slot.rowid = rowid;
    slot.row = row;
}

void TableFile::cacheDrop(qint64 rowid)
{
    CacheSlot& slot = m_cache[size_t(rowid) % kRowCacheSlots];
    // The slot may by now hold another row with the same remainder, and that one must stay. The
    // number -1 marks a slot as empty.
    if (slot.rowid == rowid)
        slot.rowid = -1;
}

void TableFile::cacheClear()
{
    for (CacheSlot& slot : m_cache) {
        slot.rowid = -1;
        // The values are freed as well, not just marked as gone, so the rows of a cleared cache
        // take up no memory for their texts.
        slot.row.clear();
    }
}
