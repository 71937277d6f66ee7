#pragma once
// One table of rows as the engine sees it, wherever it is stored: the
// declared structure of its rows (lc_fields, lc_indexes), one index per
// named index, except an index on the auto-increment field alone, the row
// number, whose order is the table's own. A case-insensitive index sorts
// on a derived column, "#fold <field>", that holds the folded text of its
// first key field (text_fold.h) and is kept up to date on every write.
// Two storages hold such tables: the SQLCipher file (cipher_table_file.h),
// the default, and a table of a company on a PostgreSQL server
// (server_table_file.h); open and create choose by the path, a server
// table's path being its company's address with the file name after it
// (ServerTablePath). What is written here works on both: the cursor's
// writes and their watchers, the row cache, the scans of the orders, the
// batch transaction.
//
// Reads and writes run inside a batch transaction that stays open until the
// user-interface thread is about to wait for events (see commit_scheduler.h)
// or the batch grows large; so a post is stored, committed, before the
// program next waits for the user, while a loop of a million posts costs a
// few dozen commits. Without an application object each write commits at
// once.
//
// A TableFile is used by the thread that opened it (keyed_open.h): the
// session's files, shared by every table component on the same path for
// the whole session (table_file_pool.h), by the user-interface thread; the
// key is derived once per file. A reader (openReader) is a second
// connection to a table handed to one other thread at a time: it never
// writes, and its reads, inside one read transaction (beginRead), see the
// table as it was committed when that transaction began, whatever the main
// connection writes meanwhile.

#include "platform/table/filter_expression.h"
#include "platform/table/keyed_open.h"
#include "platform/table/key_order.h"
#include "platform/table/raw_value.h"
#include "platform/table/row_condition.h"
#include "platform/table/sql_statement.h"
#include "platform/table/table_schema.h"
#include "platform/table/copied_rows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class ExtraTables;
class RowWriteWatcher;
struct RowWrite;

class TableFile {
public:
    // ReadOnly never writes to the file, not even to make an empty file a
    // database, though its reads share the log and shared memory beside the
    // file with the program's. Inspect writes nothing at all, beside the
    // file either (open_connection.h); so does ReadOnly in a folder that may
    // not be written, where a file is read as well as anywhere. Verbatim
    // writes as ReadWrite, its declared extra tables made when missing, but
    // tells no write watcher: rows and their records moved in as they stand
    // (a company moved between storages), not written anew.
    enum class Access { ReadWrite, ReadOnly, Inspect, Verbatim };
    // Opens an existing file, trying each password in turn (a server's
    // table: its company's on the server, the passwords unused: the server
    // asks its own). Raises
    // EStorageError naming the cause (storage_fault.h) when the file cannot
    // be opened as asked: missing, a folder, truncated, not writable (for
    // ReadWrite), locked, damaged, or no password opens it; EDatabaseError
    // when it is not a table file of this program.
    static std::shared_ptr<TableFile> open(const QString& path, const QStringList& passwords,
                                           Access access = Access::ReadWrite);
    // A reader of the file at `path` (see above): opened ReadOnly.
    static std::shared_ptr<TableFile> openReader(const QString& path, const QStringList& passwords);
    // Creates a new file with the structure given, keyed with the password,
    // readable and writable by its owner only (a server's table: in its
    // company's schema, made when missing). Raises EDatabaseError when the
    // file exists already or cannot be written.
    static void create(const QString& path, const TableSchema& schema, const QString& password);
    // What SQLite keeps beside a table file, by the suffix of its name:
    // "-wal", "-shm", "-journal".
    static const QStringList& sideFileSuffixes();

    virtual ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    // A new table's structure is one this engine can keep: raises
    // EDatabaseError naming what is wrong.
    static void checkSchema(const QString& fileName, const TableSchema& schema);
    // An index on the auto-increment field alone is the table's own order:
    // that field is the row number, so the rows are read in its order from
    // the table itself and no index repeats it. The index keeps its name in
    // the declared structure, where the table's operations name it.
    static bool isRowNumberIndex(const TableSchema& schema, const IndexDef& index);

    const QString& path() const { return m_path; }
    // The table's file name ("Movtos.DB"), also on a server.
    const QString& fileName() const { return m_fileName; }
    const TableSchema& schema() const { return m_schema; }

    // Whether a row read enters the row cache: a pass over the whole table
    // would only push out the rows a grid shows.
    enum class RowCache { Remember, Bypass };
    // The stored row; raises EDatabaseError when it no longer exists.
    Record readRow(qint64 rowid, RowCache cache = RowCache::Remember);
    // Stores a new row; fills in its auto-increment value when it had none.
    // Returns its row number.
    virtual qint64 insertRow(Record& row);
    // Writes the fields that differ between before and after (SameValue);
    // nothing when none does.
    void updateRow(qint64 rowid, const Record& before, const Record& after);
    // Writes one field of many rows, given in row-number order, with one
    // prepared statement: all of them or, when one fails, none (the error
    // travels on). A row that no longer exists is such a failure. Progress,
    // when given, hears the count written after every `stride` rows.
    struct FieldWrite {
        qint64 rowid;
        QVariant value;
    };
    void updateField(int field, const std::vector<FieldWrite>& writes, size_t stride,
                     const std::function<void(size_t written)>& progress);
    void deleteRow(qint64 rowid);
    void deleteAllRows();
    // Loading many rows at once: the indexes are dropped while the rows come
    // in and built once after them, with a larger page cache, so that the
    // load grows linearly with its rows; endBulkLoad builds them and commits
    // (at once: the file need not be enlisted). Nothing reads the file in
    // between, and a load that fails is thrown away with its file.
    virtual void beginBulkLoad() = 0;
    virtual void endBulkLoad() = 0;
    // Recomputes every derived sort key and rebuilds every index.
    virtual void regenerateIndexes() = 0;
    // The rows of the file; counted again only when the file changed since.
    // The count reads a whole index, and keeps none of its pages.
    qint64 rowCount();
    // The highest auto-increment number the file ever gave, a deleted row's
    // included (0 when none, or no such field), and a raise of it: a copy
    // of the table goes on numbering where its source would, never giving
    // a deleted row's number again.
    virtual qint64 lastNumberGiven() = 0;
    virtual void keepNumbersAbove(qint64 number) = 0;
    // Lets the storage's cache go of the pages it holds that no statement
    // is on and no write waits in: a pass over the whole table reads each
    // page once, and keeping them would grow the program by the cache's
    // size for nothing. A storage without a cache of its own keeps nothing.
    virtual void releaseReadPages() {}
    // What SQLite's integrity check finds wrong (its own lines, in English);
    // empty when the file is sound. Quick checks every page but not that the
    // indexes match the rows, in a fraction of the time.
    enum class Depth { Full, Quick };
    virtual QStringList integrityProblems(Depth depth = Depth::Full) = 0;

    // "SELECT rowid, <key parts>, <extra fields> FROM data ORDER BY <key parts>, rowid":
    // column 0 the row number, then one column per key part, then one per extra field.
    // With a range, only the rows dated in it, found through the date's index.
    SqlStatement orderedScan(const OrderSpec& order, const std::vector<int>& extraFields,
                             const std::optional<DateRange>& range = std::nullopt);
    // The same columns (no extra fields) for at most `limit` rows of the
    // order from a place on: the rows after the key `after` when it is given
    // and holds no empty part (a seek in the order's index), otherwise the
    // rows after the first `skip` ones.
    SqlStatement orderedScanFrom(const OrderSpec& order, const SortKey* after, qint64 skip, qint64 limit);
    // "SELECT <fields> FROM data ORDER BY <key parts>, rowid" for a read of whole rows.
    SqlStatement orderedRows(const OrderSpec& order, const std::vector<int>& fields);
    // The fields of the row that comes last in the order among those whose
    // first key part (a date, in Julian days) is below `before`; with no
    // bound, among those whose first key part is empty (they come first in
    // the order). No row when there is none.
    SqlStatement lastInOrder(const OrderSpec& order, const std::vector<int>& fields, std::optional<qint64> before);
    // "SELECT rowid, <field> FROM data WHERE <conditions>", every value bound:
    // the rows that meet every condition (row_condition.h), in the file's own
    // order, with the value of `field` in its stored form.
    SqlStatement searchScan(const std::vector<RowCondition>& conditions, int field);
    // Fills the empty copy, whose columns are the fields given, with the
    // rows given by row number, in the order given. The rows are read in the
    // file's own order, where each page is read once, and placed by their
    // row numbers: along an index the same read would visit the pages at
    // random. Raises EDatabaseError when a row no longer exists.
    void readRows(CopiedRows& copy, const std::vector<qint64>& rowids, const std::vector<int>& fields);
    SortKey readSortKey(const OrderSpec& order, qint64 rowid);
    SortKey sortKeyOf(const OrderSpec& order, qint64 rowid, const Record& row) const;

    // Reads a stored value of field `field` from column `column` of a statement.
    // Whether two values of a field are the same stored value (the empty
    // text and an empty field are).
    bool sameValue(int field, const QVariant& a, const QVariant& b) const;
    RawValue rawColumn(const SqlStatement& stmt, int column, int field) const;
    QVariant valueColumn(const SqlStatement& stmt, int column, int field) const;
    // The same value added to a copy column, without a QVariant between.
    void appendColumn(CopiedRows& copy, int copyColumn, const SqlStatement& stmt, int column, int field) const;

    // A number that changes whenever rows of the file may have changed,
    // through this connection or another one.
    struct Stamp {
        qint64 dataVersion = 0;
        quint64 writes = 0;
        bool operator==(const Stamp&) const = default;
    };
    virtual Stamp stamp() = 0;
    quint64 writeCount() const { return m_writes; }

    // The batch transaction: opened before any access, committed by the
    // scheduler, at close, when the batch is large, or by commit() itself.
    // A commit that fails raises EStorageError after rolling the batch back
    // (see rollBack), except that a locked file keeps the batch open for
    // the scheduler's next attempt. commitNow is for a save the user waits
    // to see confirmed: it commits or rolls back, a locked file included.
    void beginAccess();
    void commit();
    void commitNow();
    // The open batch, numbered from 1; a write made in batch n is on disk
    // once commit returned while batchNumber() was still n.
    quint64 batchNumber() const { return m_batch; }
    // Runs the listener after every roll-back of a batch, once the file and
    // its row cache hold what is on disk again; returns its id for
    // unwatchRollBacks.
    int watchRollBacks(std::function<void()> listener);
    void unwatchRollBacks(int id);
    // Runs the listener before every write through this connection, before
    // anything is written; returns its id for unwatchWrites.
    int watchWrites(std::function<void()> listener);
    void unwatchWrites(int id);
    // A reader's read transaction: begun, and the file's state fixed for it.
    virtual void beginRead() = 0;
    // The same, seeing what another reader's transaction sees: with an
    // empty `moment`, begun as beginRead, giving the name by which other
    // readers join it; with a name, joining that reader's transaction,
    // which is still open. A storage whose tables cannot share a moment
    // (a file's own) begins its own and gives an empty name.
    virtual QByteArray beginSharedRead(const QByteArray& moment) = 0;

    // The file's own extra tables (extra_tables.h): whether the file holds
    // one, a statement that writes to none but the declared ones, and a
    // work done as one transaction.
    bool hasTable(const QString& name);
    virtual SqlStatement prepareExtra(const QByteArray& sql) = 0;
    void allOrNothing(const std::function<void()>& work);

protected:
    TableFile(QString path, QString fileName);
    // What a storage gives the shared work above.
    virtual SqlStatement prepare(const QByteArray& sql) = 0;
    virtual void exec(const QByteArray& sql) = 0;
    // A roll-back that may find nothing to roll back: its failure is not reported.
    virtual void execQuietly(const QByteArray& sql) = 0;
    virtual bool inTransaction() const = 0;
    // Before every access: a storage whose connection may be lost opens it again.
    virtual void beforeAccess() = 0;
    virtual bool tableExists(const QString& name) = 0;
    // A field's column (or its derived column's, "#fold <field>") as SQL names it.
    virtual QByteArray columnName(const QString& name) const = 0;
    // Runs an insert prepared from insertSql and gives the new row's number.
    virtual qint64 runInsert(SqlStatement& stmt) = 0;
    // Runs an update or delete of one row by its number prepared with
    // rowWriteSql; whether the row was there.
    virtual bool runRowWrite(SqlStatement& stmt) = 0;
    // Whether every write runs in a savepoint of its own, watched or not: a
    // storage whose failed statement spoils the whole transaction needs it
    // to keep the batch's earlier writes.
    virtual bool savesEachWrite() const = 0;
    // Among the indexes of the range's date field, a hint of the one to read.
    virtual QByteArray rangeIndexHint(const QString& field) const = 0;
    // After the statement: what else the storage wants of an insert's SQL
    // ("RETURNING rowid"), and of an update or delete of one row.
    virtual QByteArray insertReturning() const = 0;
    virtual QByteArray rowWriteReturning() const = 0;
    // How empty values sort in an ascending and a descending order: first
    // and last, as SQLite sorts them.
    virtual QByteArray nullsFirst() const = 0;
    virtual QByteArray nullsLast() const = 0;
    // "instr" or "strpos": the place of the second text in the first, 0 when absent.
    virtual QByteArray findFunction() const = 0;
    // The folded text of a text column for a search of a field without a
    // derived column; a storage whose every text field has one needs none.
    virtual QByteArray foldSql(const QByteArray& column) const = 0;

    // The schema was read: the folded fields (every text field when
    // `everyText`, for a storage that searches them all through a derived
    // column), the columns' SQL names, the shared statements.
    void schemaLoaded(bool everyText);
    // The column names of fields, as the storage names them.
    QByteArray fieldColumn(int field) const { return m_columns[size_t(field)]; }
    QByteArray foldColumn(int field) const { return m_foldColumns[size_t(field)]; }
    bool isFolded(int field) const;
    bool hasWatchers() const { return !m_watchers.empty(); }
    // The extra tables declared for the table's name and its write watchers
    // (row_write_watch.h): the names kept (the only ones written), the
    // missing tables made when writing.
    void addExtensions(Access access, const std::function<void(const QByteArray& createSql)>& make);
    // Ends what the destructor of a storage must end while it still works:
    // an unfinished bulk load, the batch, the scheduler's list, the watchers
    // and every statement of the shared work.
    void closeDown();
    void leaveScheduler();
    void beforeWrite();
    void afterWrite();
    void afterWrites(size_t count);    // counts them in the batch, which commits when large
    void runWrite(SqlStatement& stmt); // a write statement; a batch it rolled back is reported
    void rollBack();
    void cacheClear();
    void bindValue(SqlStatement& stmt, int parameter, int field, const QVariant& value) const;
    void bindFolded(SqlStatement& stmt, int parameter, const QVariant& value) const;

    QString m_path;                  // absolute path of the file, or a server table's path
    QString m_fileName;              // its file name
    TableSchema m_schema;            // as the file records it
    QByteArray m_dataTable;          // the rows' table, as SQL names it
    std::vector<int> m_foldedFields; // string fields with a derived folded column
    quint64 m_writes = 0;            // writes through this connection since it opened
    bool m_deferCommits = false;     // true: commits wait for the event loop
    bool m_bulkLoading = false;      // between beginBulkLoad and endBulkLoad
    quint64 m_batch = 0;             // number of the batch opened last
    bool m_handedOver = false;       // a reader, used by the thread it is handed to
    QStringList m_extraTables;       // declared for the file; the only ones written

private:
    // "SELECT rowid, <fields> FROM data WHERE rowid = ?" for reads of single rows.
    SqlStatement rowColumns(const std::vector<int>& fields);
    // "SELECT rowid, <fields> FROM data WHERE rowid BETWEEN low AND high ORDER BY rowid".
    SqlStatement rowStretch(const std::vector<int>& fields, qint64 low, qint64 high);
    // A write the watchers are told of runs inside a savepoint of its own,
    // released once they agreed, rolled back when one of them raised.
    bool openWatch();
    void tellWatchers(const RowWrite& write);
    void closeWatch(bool watched);
    void undoWatch(bool watched);
    void prepareStatements();
    // A busy file keeps the batch open for a later attempt (Retry), or the
    // batch ends now either way (Final).
    enum class BusyFile { Retry, Final };
    void commitBatch(BusyFile busy);
    void afterRollBack();
    SqlStatement& updateStatement(quint64 changedFields);
    SqlStatement& sortKeyStatement(const OrderSpec& order);
    QByteArray columnSql(const KeyPartSpec& part) const;
    QByteArray orderBySql(const OrderSpec& order) const;
    void cacheStore(qint64 rowid, const Record& row);
    void cacheDrop(qint64 rowid);

    struct CacheSlot {
        qint64 rowid = -1; // -1: empty slot
        Record row;
    };

    std::vector<QByteArray> m_columns;                          // by field, as SQL names them
    std::vector<QByteArray> m_foldColumns;                      // by field: its derived column; empty when none
    SqlStatement m_readRow;                                     // SELECT <all fields> FROM data WHERE rowid=?
    SqlStatement m_insert;                                      // INSERT INTO data(<fields>, <folded>) VALUES(...)
    SqlStatement m_delete;                                      // DELETE FROM data WHERE rowid=?
    std::unordered_map<quint64, SqlStatement> m_updates;        // by bit set of changed fields
    std::vector<std::pair<OrderSpec, SqlStatement>> m_sortKeys; // one per order asked for
    std::vector<CacheSlot> m_cache;                             // rows by row number, direct-mapped
    int m_batchWrites = 0;                                      // writes in the open batch transaction
    std::vector<std::pair<int, std::function<void()>>> m_rollBackListeners; // by id
    std::vector<std::pair<int, std::function<void()>>> m_writeListeners;    // by id
    Stamp m_countedAt{-1, 0}; // the file's stamp when m_countedRows was counted
    qint64 m_countedRows = 0;
    int m_lastListenerId = 0;
    std::vector<std::unique_ptr<RowWriteWatcher>> m_watchers; // told of every write to the rows
    std::unique_ptr<ExtraTables> m_extraView;                 // this file as the watchers see it
    SqlStatement m_openWatch;                                 // SAVEPOINT lc_row, with watchers
    SqlStatement m_closeWatch;                                // RELEASE lc_row, with watchers
    int m_allOrNothing = 0;                                   // allOrNothing works running
    bool m_watchBegan = false;                                // openWatch began the transaction
    ConnectionThread m_thread;                                // the thread that opened it, the one to use it
};
