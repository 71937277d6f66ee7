#pragma once
// A prepared SQLite statement owned by value. Only the engine's own SQL texts
// are ever prepared; every value travels as a bound parameter.
// Errors raise EStorageError (storage_fault.h) with the cause in Portuguese.

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

struct sqlite3;
struct sqlite3_stmt;

class SqlStatement {
public:
    SqlStatement() = default;
    SqlStatement(sqlite3* db, const QByteArray& sql);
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
    // A date by its Julian day: a file stores the day's number.
    void bindDate(int index, qint64 julianDay);

    // Runs to the next row: true when a row is there, false when done.
    bool step();
    // Runs a statement that returns no rows, then resets it.
    void run();
    // Ready to run again; bindings cleared.
    void reset();

    // Columns count from 0. The type is SQLite's (SQLITE_INTEGER...).
    int columnCount() const;
    QByteArray columnName(int column) const;
    int columnType(int column) const;
    qint64 columnInt(int column) const;
    double columnDouble(int column) const;
    QByteArray columnText(int column) const;         // a deep copy
    QByteArrayView columnTextView(int column) const; // valid until the next step or reset

private:
    [[noreturn]] void fail(int code) const;

    sqlite3* m_db = nullptr; // the connection it was prepared on; not owned
    sqlite3_stmt* m_stmt = nullptr;
};

// Runs one or more statements without parameters; raises on error.
void ExecSql(sqlite3* db, const QByteArray& sql);

// "name" with inner quotes doubled: a field name as an SQL identifier.
QByteArray QuoteIdentifier(const QString& name);
