#pragma once
// A table of a company on a PostgreSQL server (the office mode): the rows
// of one of the company's four tables, in the company's own schema, in a
// table named by the file name ("Movtos.DB"), beside the declared
// structure of every table of the company (lc_fields, lc_indexes, by file
// name), the number of the next row and a count of the changes
// (lc_tables), and the extra tables declared for the file name.
//
// The rows keep the files' values and order: amounts numeric(15,2), dates
// `date`, texts compared byte by byte (COLLATE "C", SQLite's order), empty
// values first in an ascending order as in SQLite, the row number a bigint
// key that a trigger gives a new row as SQLite's AUTOINCREMENT does (never
// one used before, unless the insert that took it was rolled back), the
// folded text of every text field a column of its own written by FoldText
// on every write: the case-insensitive orders, FindNearest and the
// searches are the same on both storages. The auto-increment field is the
// row number itself; the extra tables' SQL sees the rows, with that field
// under its own name, as "data" (a view of the connection's own).
//
// Each table has a connection of its own, as a file has: its batch
// transaction is the file's. A reader's read transaction is REPEATABLE
// READ: it sees the table as committed when it began. A connection that is
// lost raises EStorageError(ServerLost) and is opened again by the next
// access, so a save the user retries goes through once the server is back.

#include "platform/table/table_file.h"

#include <memory>

class ServerConnection;

// Whether the path names a table of a company on a server: its address
// with the file name after it (ServerTablePath).
bool IsServerTablePath(const QString& path);
// The path of the table fileName of the company at the address; EStorageError
// when the address is not a company's.
QString ServerTableFilePath(const QString& address, const QString& fileName);

class ServerTableFile final : public TableFile {
public:
    static std::shared_ptr<TableFile> open(const QString& path, Access access);
    // Makes the company's schema and its own tables when missing, then the
    // table; EDatabaseError when the company has the table already.
    static void create(const QString& path, const TableSchema& schema);

    ~ServerTableFile() override;

    qint64 insertRow(Record& row) override;
    void beginBulkLoad() override;
    void endBulkLoad() override;
    void regenerateIndexes() override;
    QStringList integrityProblems(Depth depth) override;
    Stamp stamp() override;
    qint64 lastNumberGiven() override;
    void keepNumbersAbove(qint64 number) override;
    void beginRead() override;
    QByteArray beginSharedRead(const QByteArray& moment) override;
    SqlStatement prepareExtra(const QByteArray& sql) override;

private:
    ServerTableFile(QString path, QString fileName, QByteArray schemaName,
                    std::unique_ptr<ServerConnection> connection);
    static std::shared_ptr<ServerTableFile> openTable(const QString& path, Access access);
    void loadSchema();
    // What each (new) connection is told before use: where the company's
    // tables are and the extra tables' view of the rows.
    void setUpConnection();
    void reconnectWhenLost();
    void flushBulkRows();
    QByteArray indexName(const IndexDef& index) const;
    QByteArray createIndexesSql() const;

    SqlStatement prepare(const QByteArray& sql) override;
    void exec(const QByteArray& sql) override;
    void execQuietly(const QByteArray& sql) override;
    bool inTransaction() const override;
    void beforeAccess() override;
    bool tableExists(const QString& name) override;
    QByteArray columnName(const QString& name) const override;
    qint64 runInsert(SqlStatement& stmt) override;
    bool runRowWrite(SqlStatement& stmt) override;
    bool savesEachWrite() const override { return true; }
    QByteArray rangeIndexHint(const QString&) const override { return {}; }
    QByteArray insertReturning() const override { return " RETURNING rowid"; }
    QByteArray rowWriteReturning() const override { return " RETURNING rowid"; }
    QByteArray nullsFirst() const override { return " NULLS FIRST"; }
    QByteArray nullsLast() const override { return " NULLS LAST"; }
    QByteArray findFunction() const override { return "strpos"; }
    QByteArray foldSql(const QByteArray& column) const override { return column; }

    std::unique_ptr<ServerConnection> m_connection;
    QByteArray m_schemaName; // the company's schema, quoted
    QString m_autoIncName;   // the auto-increment field's name; empty when none
    qint64 m_lastChanges = -1;
    QByteArray m_bulkRows;  // COPY lines not yet sent
    qint64 m_nextRowid = 0; // during a bulk load: the next row number to give
};
