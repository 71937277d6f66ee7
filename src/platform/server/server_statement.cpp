/*
 * Runs one statement through libpq and reads its rows in the manner of SQLite. The constructor
 * turns the placeholders into $N, the bind methods store texts, and the first step() or run()
 * sends them through execute(), which picks a cursor or one whole result. step() then walks
 * m_result, and with a cursor fetch() and chunkRead() replace it chunk by chunk until a short one.
 * The column getters parse the text of the current row, so they need a step() that returned true.
 */
#include "platform/server/server_statement.h"

#include "platform/server/server_connection.h"
#include "platform/server/server_placeholders.h"

#include <libpq-fe.h>

#include <QLocale>

namespace {

// Rows a cursor hands over at a time: few enough that a chunk stays small,
// enough that the exchanges do not dominate a scan.
constexpr int kChunkRows = 2000;

// The type OIDs of the server's catalogue (pg_type.dat), which are fixed.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701, kDate = 1082,
              kNumeric = 1700;

QByteArray fetchSql(const QByteArray& cursor)
{
    return "FETCH FORWARD " + QByteArray::number(kChunkRows) + " FROM " + cursor;
}

bool isDate(Oid type)
{
    return type == kDate;
}

// "2000-01-01" gives 2451545; a text Qt cannot read as an ISO date, such as "infinity", gives 0.
qint64 julianDay(QByteArrayView text)
{
    const QDate date = QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    return date.isValid() ? date.toJulianDay() : 0;
}

} // namespace

ServerStatement::ServerStatement(ServerConnection& connection, const QByteArray& sql) : m_connection(connection)
{
    ServerSql translated = TranslatePlaceholders(sql);
    m_sql = std::move(translated.text);
    m_query = translated.query;
    // A parameter never bound stays without a value and is sent as NULL.
    m_values.resize(std::size_t(translated.parameterCount));
}

ServerStatement::~ServerStatement()
{
    finish();
}

void ServerStatement::bind(int index, std::optional<QByteArray> value)
{
    Q_ASSERT(index >= 1 && index <= parameterCount());
    m_values[std::size_t(index - 1)] = std::move(value);
}

void ServerStatement::bindNull(int index)
{
    bind(index, std::nullopt);
}

void ServerStatement::bindInt(int index, qint64 value)
{
    bind(index, QByteArray::number(value));
}

void ServerStatement::bindDouble(int index, double value)
{
    bind(index, QByteArray::number(value, 'g', QLocale::FloatingPointShortest));
}

void ServerStatement::bindText(int index, const QByteArray& utf8)
{
    // A null QByteArray is still a text (the empty one), as in SQLite.
    bind(index, utf8.isNull() ? QByteArray("") : utf8);
}

void ServerStatement::bindDate(int index, QDate value)
{
    if (!value.isValid())
        bind(index, std::nullopt);
    else
        bind(index, value.toString(Qt::ISODate).toLatin1());
}

void ServerStatement::execute()
{
    std::vector<const char*> params;
    params.reserve(m_values.size());
    // The pointers reach into m_values, which must stay unchanged until the call has sent them; a
    // missing value becomes a null pointer, libpq's NULL.
    for (const std::optional<QByteArray>& value : m_values)
        params.push_back(value ? value->constData() : nullptr);
    // Set before sending: a statement that fails is not sent again by the next step(), only after
    // reset().
    m_executed = true;
    m_row = -1;
    // PostgreSQL lets such a cursor live only inside a transaction block, so a query outside one,
    // or in a failed one, takes the plain path below.
    if (m_query && PQtransactionStatus(m_connection.handle()) == PQTRANS_INTRANS) {
        const QByteArray cursor = m_connection.newCursorName();
        m_result = m_connection.openCursor("DECLARE " + cursor + " NO SCROLL CURSOR FOR " + m_sql, int(params.size()),
                                           params.data(), fetchSql(cursor));
        // Kept only once the cursor is open, so finish() does not ask to close one that was not.
        m_cursor = cursor;
        m_cursorMark = m_connection.transactionMark();
        m_cursorDone = false;
        chunkRead();
        return;
    }
    m_result = m_connection.execParams(m_sql, int(params.size()), params.data());
    // PQcmdTuples answers in text, empty for a command without a count, which becomes 0. The
    // cursor path leaves the earlier count as it was.
    m_changes = QByteArray(PQcmdTuples(m_result)).toLongLong();
}

// The cursor's next chunk into m_result; false when it had no more rows.
bool ServerStatement::fetch()
{
    // Cleared and nulled before the next request, so that a failure there leaves finish() nothing
    // to free twice.
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
    if (m_cursorDone)
        return false;
    m_result = m_connection.execParams(fetchSql(m_cursor), 0, nullptr);
    chunkRead();
    // With 4500 rows the third chunk holds 500 and is the last; with 4000 the third comes back
    // empty and ends the scan here.
    return PQntuples(m_result) > 0;
}

// After a chunk: a short one is the last, and its cursor is done with.
void ServerStatement::chunkRead()
{
    if (PQntuples(m_result) < kChunkRows) {
        m_cursorDone = true;
        m_connection.closeCursorLater(m_cursor, m_cursorMark);
        m_cursor.clear();
    }
}

bool ServerStatement::step()
{
    if (!m_executed)
        execute();
    if (!m_result)
        return false;
    if (m_row + 1 < PQntuples(m_result)) {
        ++m_row;
        return true;
    }
    if (m_cursor.isEmpty() || !fetch())
        return false;
    m_row = 0;
    return true;
}

void ServerStatement::run()
{
    if (!m_executed)
        execute();
}

void ServerStatement::finish()
{
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
    if (!m_cursor.isEmpty())
        m_connection.closeCursorLater(m_cursor, m_cursorMark);
    m_cursor.clear();
    m_executed = false;
}

void ServerStatement::reset()
{
    finish();
}

qint64 ServerStatement::changes() const
{
    return m_changes;
}

int ServerStatement::columnCount() const
{
    return m_result ? PQnfields(m_result) : 0;
}

QByteArray ServerStatement::columnName(int column) const
{
    return m_result ? QByteArray(PQfname(m_result, column)) : QByteArray();
}

const char* ServerStatement::value(int column) const
{
    Q_ASSERT(m_result && m_row >= 0 && column >= 0 && column < PQnfields(m_result));
    // A null pointer means NULL; an empty text is a pointer to an empty string.
    return PQgetisnull(m_result, m_row, column) ? nullptr : PQgetvalue(m_result, m_row, column);
}

ServerStatement::Type ServerStatement::columnType(int column) const
{
    if (!value(column))
        return Type::Null;
    switch (PQftype(m_result, column)) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8:
    case kOid:
    case kDate:
        return Type::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric:
        return Type::Float;
    default:
        return Type::Text;
    }
}

qint64 ServerStatement::columnInt(int column) const
{
    const char* text = value(column);
    if (!text)
        return 0;
    const Oid type = PQftype(m_result, column);
    if (isDate(type))
        return julianDay(text);
    if (type == kBool)
        return text[0] == 't' ? 1 : 0;
    // Through double, since an integer parse of "12.75" would fail and give 0; the fraction is
    // cut, giving 12.
    if (type == kFloat4 || type == kFloat8 || type == kNumeric)
        return qint64(QByteArrayView(text).toDouble());
    return QByteArrayView(text).toLongLong();
}

double ServerStatement::columnDouble(int column) const
{
    const char* text = value(column);
    if (!text)
        return 0.0;
    const Oid type = PQftype(m_result, column);
    if (isDate(type))
        return double(julianDay(text));
    if (type == kBool)
        return text[0] == 't' ? 1.0 : 0.0;
    return QByteArrayView(text).toDouble();
}

QByteArray ServerStatement::columnText(int column) const
{
    return columnTextView(column).toByteArray();
}

QByteArrayView ServerStatement::columnTextView(int column) const
{
    const char* text = value(column);
    return text ? QByteArrayView(text, PQgetlength(m_result, m_row, column)) : QByteArrayView();
}
