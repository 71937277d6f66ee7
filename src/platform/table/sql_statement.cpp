#include "platform/table/sql_statement.h"

#include "platform/table/storage_fault.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

#include <utility>

namespace {

// The failure in Portuguese, naming the file and its cause.
EStorageError sqlError(sqlite3* db, int code)
{
    const StorageFault fault = FaultOfConnection(db, code);
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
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
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw sqlError(db, rc);
    }
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(m_stmt);
}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr))
{}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

void SqlStatement::fail(int code) const
{
    throw sqlError(m_db, code);
}

void SqlStatement::bindNull(int index)
{
    if (const int rc = sqlite3_bind_null(m_stmt, index); rc != SQLITE_OK)
        fail(rc);
}

void SqlStatement::bindInt(int index, qint64 value)
{
    if (const int rc = sqlite3_bind_int64(m_stmt, index, value); rc != SQLITE_OK)
        fail(rc);
}

void SqlStatement::bindDouble(int index, double value)
{
    if (const int rc = sqlite3_bind_double(m_stmt, index, value); rc != SQLITE_OK)
        fail(rc);
}

void SqlStatement::bindText(int index, const QByteArray& utf8)
{
    const int rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        fail(rc);
}

void SqlStatement::bindDate(int index, qint64 julianDay)
{
    bindInt(index, julianDay);
}

bool SqlStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(m_stmt);
    fail(rc);
}

void SqlStatement::run()
{
    const int rc = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail(rc);
}

void SqlStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QByteArray SqlStatement::columnName(int column) const
{
    return QByteArray(sqlite3_column_name(m_stmt, column));
}

int SqlStatement::columnType(int column) const
{
    return sqlite3_column_type(m_stmt, column);
}

qint64 SqlStatement::columnInt(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqlStatement::columnDouble(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QByteArray SqlStatement::columnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArray(text, sqlite3_column_bytes(m_stmt, column));
}

QByteArrayView SqlStatement::columnTextView(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

void ExecSql(sqlite3* db, const QByteArray& sql)
{
    const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw sqlError(db, rc);
}

QByteArray QuoteIdentifier(const QString& name)
{
    QByteArray quoted = name.toUtf8();
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}
