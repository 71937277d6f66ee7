/*
 * Runs one prepared statement on either SQLite or the server behind the same calls. The
 * constructor used decides which: a server statement sets m_server, and the methods test that
 * pointer first and otherwise go to the SQLite handle. The usual order is to bind, then step
 * through the rows reading columns, then reset before binding again; run does a whole write in one
 * call. Failures of preparing, binding and stepping leave as EStorageError on both sides, with
 * column types given in SQLite's codes.
 */
#include "platform/table/sql_statement.h"

#include "platform/server/server_error.h"
#include "platform/server/server_statement.h"
#include "platform/table/server_fault.h"
#include "platform/table/storage_fault.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

#include <utility>

namespace {

// The failure in Portuguese, naming the file and its cause.
EStorageError sqlError(sqlite3* db, int code)
{
    // Must be read before another call on the connection replaces its last error. Without a
    // connection the code passed in is all there is to describe.
    const StorageFault fault = FaultOfConnection(db, code);
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    // An in-memory or temporary database has an empty file name and shows as "?", as does a
    // missing connection.
    const QString name = file && *file ? QFileInfo(QString::fromUtf8(file)).fileName() : QStringLiteral("?");
    return EStorageError(
        fault, QStringLiteral("Erro na tabela %1: %2; %3.")
                   .arg(name, FaultWords(fault, db ? sqlite3_extended_errcode(db) : code), FaultAdvice(fault)));
}

} // namespace

SqlStatement::SqlStatement(sqlite3* db, const QByteArray& sql) : m_db(db)
{
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run for a constructor that throws, so the handle is released
        // here.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw sqlError(db, rc);
    }
}

SqlStatement::SqlStatement(ServerConnection& connection, const QByteArray& sql)
{
    try {
        m_server = new ServerStatement(connection, sql);
    } catch (const EServerError& e) {
        throw StorageErrorOf(e);
    }
}

SqlStatement::~SqlStatement()
{
    // At most one of the two is set, and both calls accept null, so a moved-from statement is
    // destroyed without effect.
    sqlite3_finalize(m_stmt);
    delete m_server;
}

// The exchanges leave the source with null pointers, so the statement has one owner and is
// released once.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_server(std::exchange(other.m_server, nullptr))
{}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept
{
    // Without this test, assigning a statement to itself would release the handle it is about to
    // keep.
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        delete m_server;
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_server = std::exchange(other.m_server, nullptr);
    }
    return *this;
}

// A server's failure as the engine's own.
#define LC_ON_SERVER(call)                                                                                             \
    try {                                                                                                              \
        call;                                                                                                          \
    } catch (const EServerError& e) {                                                                                  \
        throw StorageErrorOf(e);                                                                                       \
    }

// Always throws; step relies on this, having no return value after its call.
void SqlStatement::fail(int code) const
{
    throw sqlError(m_db, code);
}

void SqlStatement::bindNull(int index)
{
    if (m_server) {
        LC_ON_SERVER(m_server->bindNull(index))
        return;
    }
    if (const int rc = sqlite3_bind_null(m_stmt, index); rc != SQLITE_OK)
        fail(rc);
}

void SqlStatement::bindInt(int index, qint64 value)
{
    if (m_server) {
        LC_ON_SERVER(m_server->bindInt(index, value))
        return;
    }
    if (const int rc = sqlite3_bind_int64(m_stmt, index, value); rc != SQLITE_OK)
        fail(rc);
}

void SqlStatement::bindDouble(int index, double value)
{
    if (m_server) {
        LC_ON_SERVER(m_server->bindDouble(index, value))
        return;
    }
    if (const int rc = sqlite3_bind_double(m_stmt, index, value); rc != SQLITE_OK)
        fail(rc);
}

void SqlStatement::bindText(int index, const QByteArray& utf8)
{
    if (m_server) {
        LC_ON_SERVER(m_server->bindText(index, utf8))
        return;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, so the caller's array may
    // change or go away before the statement runs.
    const int rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
}

// SQLite keeps a date as its Julian day number, the server as a real date: 2451545 is bound as
// that integer in one and as 1 January 2000 in the other.
void SqlStatement::bindDate(int index, qint64 julianDay)
{
    if (m_server) {
        LC_ON_SERVER(m_server->bindDate(index, QDate::fromJulianDay(julianDay)))
        return;
    }
    bindInt(index, julianDay);
}

// True when a row is ready to read, false when there are no more. The end of the rows does not
// reset the SQLite statement; the caller does.
bool SqlStatement::step()
{
    if (m_server) [[unlikely]]
        return serverStep();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Ends the failed execution, so the statement holds no lock and can be bound again. The reset
    // reports the same error once more, so the connection still describes it when fail reads it.
    sqlite3_reset(m_stmt);
    fail(rc);
}

// Executes once and discards any result. On SQLite the bindings survive, so a next run reuses the
// values not bound anew; reset is what clears them.
void SqlStatement::run()
{
    if (m_server) {
        LC_ON_SERVER(m_server->run(); m_server->reset())
        return;
    }
    const int rc = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(rc);
}

void SqlStatement::reset()
{
    if (m_server) {
        LC_ON_SERVER(m_server->reset())
        return;
    }
    // The code returned here repeats a failure step has already thrown, so it is ignored. Clearing
    // the bindings makes a parameter left unbound next time NULL instead of the previous row's
    // value.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqlStatement::columnCount() const
{
    if (m_server)
        return m_server->columnCount();
    return sqlite3_column_count(m_stmt);
}

QByteArray SqlStatement::columnName(int column) const
{
    if (m_server)
        return m_server->columnName(column);
    return QByteArray(sqlite3_column_name(m_stmt, column));
}

// Ask for the type before reading the value: SQLite may convert the column in place on a read, and
// its type is undefined afterwards.
int SqlStatement::columnType(int column) const
{
    if (m_server) [[unlikely]]
        return serverColumnType(column);
    return sqlite3_column_type(m_stmt, column);
}

qint64 SqlStatement::columnInt(int column) const
{
    if (m_server) [[unlikely]]
        return serverColumnInt(column);
    return sqlite3_column_int64(m_stmt, column);
}

double SqlStatement::columnDouble(int column) const
{
    if (m_server) [[unlikely]]
        return serverColumnDouble(column);
    return sqlite3_column_double(m_stmt, column);
}

QByteArray SqlStatement::columnText(int column) const
{
    if (m_server) [[unlikely]]
        return serverColumnText(column);
    // The text is asked for before its length, because the first call may convert the value to
    // UTF-8 and the length is that of the result. A NULL column gives a null pointer and length 0,
    // hence an empty array.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArray(text, sqlite3_column_bytes(m_stmt, column));
}

// Avoids the copy columnText makes. On SQLite the view points into the statement's own memory and
// holds only until the next step, reset or destruction, or a read of the same column as another
// type.
QByteArrayView SqlStatement::columnTextView(int column) const
{
    if (m_server) [[unlikely]]
        return serverColumnTextView(column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

bool SqlStatement::serverStep()
{
    try {
        return m_server->step();
    } catch (const EServerError& e) {
        throw StorageErrorOf(e);
    }
}

// Translates to SQLite's codes, so callers compare against one set of constants whichever storage
// answers.
int SqlStatement::serverColumnType(int column) const
{
    switch (m_server->columnType(column)) {
    case ServerStatement::Type::Null:
        return SQLITE_NULL;
    case ServerStatement::Type::Integer:
        return SQLITE_INTEGER;
    case ServerStatement::Type::Float:
        return SQLITE_FLOAT;
    case ServerStatement::Type::Text:
        break;
    }
    return SQLITE_TEXT;
}

qint64 SqlStatement::serverColumnInt(int column) const
{
    return m_server->columnInt(column);
}

double SqlStatement::serverColumnDouble(int column) const
{
    return m_server->columnDouble(column);
}

QByteArray SqlStatement::serverColumnText(int column) const
{
    return m_server->columnText(column);
}

QByteArrayView SqlStatement::serverColumnTextView(int column) const
{
    return m_server->columnTextView(column);
}

// Accepts several statements separated by semicolons. The first failure stops the rest, and those
// before it stay done unless a surrounding transaction is rolled back.
void ExecSql(sqlite3* db, const QByteArray& sql)
{
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqlError(db, rc);
}

// Makes a name usable in SQL whatever characters it has: inner quotes are doubled, so a"b becomes
// "a""b".
QByteArray QuoteIdentifier(const QString& name)
{
    QByteArray quoted = name.toUtf8();
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}
