#pragma once
// One SQL statement on a server connection, in the manner of an SQLite
// statement: written with '?' and '?N' placeholders (N from 1, one N used
// as often as wanted), values bound from 1 and sent as parameters, never
// spliced into the text; rows stepped one at a time.
//
// A query stepped inside an open transaction reads through a cursor of its
// own, a chunk of rows at a time, so a scan of millions of rows holds one
// chunk, and several statements of one connection may be stepped
// interleaved. Outside a transaction, and for writes (their RETURNING rows
// too), the statement runs whole.
//
// Columns from 0: int2/int4/int8 (and bool) are Integer, float4/float8 and
// numeric are Float, a date is an Integer holding its Julian day
// (QDate::toJulianDay), NULL is Null, everything else Text.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <optional>
#include <vector>

class ServerConnection;
typedef struct pg_result PGresult;

class ServerStatement {
public:
    // The statement goes before its connection does.
    ServerStatement(ServerConnection& connection, const QByteArray& sql);
    ~ServerStatement();
    ServerStatement(const ServerStatement&) = delete;
    ServerStatement& operator=(const ServerStatement&) = delete;

    // The number of parameters: the highest N.
    int parameterCount() const { return int(m_values.size()); }
    void bindNull(int index);
    void bindInt(int index, qint64 value);
    // The shortest decimal text that reads back as VALUE.
    void bindDouble(int index, double value);
    void bindText(int index, const QByteArray& utf8);
    // An invalid date binds NULL.
    void bindDate(int index, QDate value);

    // The next row; false when there is none (the statement then runs
    // again only after reset()).
    bool step();
    // Runs the statement, its rows (if any) left unread.
    void run();
    // Back to the start; the bindings are kept.
    void reset();
    // The rows the last INSERT, UPDATE or DELETE touched.
    qint64 changes() const;

    enum class Type { Null, Integer, Float, Text };
    int columnCount() const;
    QByteArray columnName(int column) const;
    Type columnType(int column) const;
    qint64 columnInt(int column) const;
    double columnDouble(int column) const;
    QByteArray columnText(int column) const;
    // Valid until the next step() or reset().
    QByteArrayView columnTextView(int column) const;

private:
    void bind(int index, std::optional<QByteArray> value);
    void execute();
    bool fetch();
    void chunkRead();
    void finish();
    const char* value(int column) const;

    ServerConnection& m_connection;
    QByteArray m_sql;                                // with $N placeholders
    bool m_query = false;                            // a SELECT, VALUES, TABLE or WITH: may go through a cursor
    std::vector<std::optional<QByteArray>> m_values; // the bound texts, from parameter 1

    bool m_executed = false;
    PGresult* m_result = nullptr; // the rows at hand: the whole result or the cursor's chunk
    int m_row = -1;               // the current row in m_result
    qint64 m_changes = 0;
    QByteArray m_cursor; // the open cursor, empty when none
    quint64 m_cursorMark = 0;
    bool m_cursorDone = false; // the last chunk was short: no more rows
};
