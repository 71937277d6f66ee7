#pragma once
// A prepared SQLite statement owned by value, or a statement of a server's
// connection (the office server's ServerStatement) behind the same calls:
// the engine's scans and queries are written once for both storages. Only
// the engine's own SQL texts are ever prepared; every value travels as a
// bound parameter. Errors raise EStorageError (storage_fault.h) with the
// cause in Portuguese.
//
// The calls made for every row (step, the column reads) test one pointer
// and go on to SQLite as before: a file's scan pays a branch, no call
// through a table of functions.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;
class ServerConnection;
class ServerStatement;

class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(sqlite3* db, const QByteArray& sql);
    SqlStatement(ServerConnection& connection, const QByteArray& sql);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Parameters count from 1, as in SQLite.
    void bindNull(int index);
    void bindInt(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, const QByteArray& utf8);
    // A date by its Julian day: a file stores the day's number, a server a date.
    void bindDate(int index, qint64 julianDay);

    // Runs to the next row: true when a row is there, false when done.
    bool step();
    // Runs a statement that returns no rows, then resets it.
    void run();
    // Ready to run again; bindings cleared.
    void reset();

    // Columns count from 0. The type is SQLite's (SQLITE_INTEGER...), a
    // server's column's too: a date reads as its Julian day, an amount as a
    // float.
    int columnCount() const;
    QByteArray columnName(int column) const;
    int columnType(int column) const;
    qint64 columnInt(int column) const;
    double columnDouble(int column) const;
    QByteArray columnText(int column) const;         // a deep copy
    QByteArrayView columnTextView(int column) const; // valid until the next step or reset

private:
    [[noreturn]] void fail(int code) const;
    // The server's side of the calls above, out of the file's way.
    bool serverStep();
    int serverColumnType(int column) const;
    qint64 serverColumnInt(int column) const;
    double serverColumnDouble(int column) const;
    QByteArray serverColumnText(int column) const;
    QByteArrayView serverColumnTextView(int column) const;

    sqlite3* m_db = nullptr; // the connection it was prepared on; not owned
    sqlite3_stmt* m_stmt = nullptr;
    ServerStatement* m_server = nullptr; // owned; set for a server's statement only
};

// Runs one or more statements without parameters; raises on error.
void ExecSql(sqlite3* db, const QByteArray& sql);

// "name" with inner quotes doubled: a field name as an SQL identifier.
QByteArray QuoteIdentifier(const QString& name);
