/*
 * Runs ServerStatement and ServerConnection against a live PostgreSQL server, on a table t built
 * afresh for each test. Values go in through binds numbered from 1 and come back, after a step,
 * through columns numbered from 0; the tests compare both ends exactly. Other tests mix
 * statements, transactions and savepoints and watch the server's own pg_cursors to see which
 * cursors remain. The last ones check copyIn and the way refusals arrive as EServerError. Several
 * tests lean on reset, after which the same statement runs again with its bindings.
 */
#include "platform/server/server_connection.h"
#include "platform/server/server_error.h"
#include "platform/server/server_statement.h"

#include "server_test.h"

#include <cmath>
#include <limits>

namespace {

class ServerStatementTest : public ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here; going on would try to open a connection to a server that may not
        // be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_connection = ServerConnection::open(ParseServerAddress(Server().Address(QStringLiteral("linhas"))));
        m_connection->exec("DROP TABLE IF EXISTS t; CREATE TABLE t (i int4, b int8, s int2, f float8, "
                           "n numeric(15,2), x text, v varchar(20), d date)");
    }
    ServerConnection& connection() { return *m_connection; }

    std::unique_ptr<ServerConnection> m_connection;
};

enum class Within { Transaction, NoTransaction };

// Every type written through its bind and read back through its column,
// NULL too, on both ways a statement runs: whole, and through a cursor.
TEST_F(ServerStatementTest, EveryTypeGoesBothWaysExactly)
{
    for (const Within within : {Within::NoTransaction, Within::Transaction}) {
        SCOPED_TRACE(within == Within::Transaction ? "in a transaction" : "outside a transaction");
        // Runs before BEGIN, so the second round also starts from an empty table and reads back
        // just its own three rows.
        connection().exec("DELETE FROM t");
        if (within == Within::Transaction)
            connection().exec("BEGIN");
        ServerStatement insert(connection(), "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        ASSERT_EQ(insert.parameterCount(), 8);
        // The lowest int4, written as a subtraction because 2147483648 does not fit an int and the
        // minus sign is not part of the literal.
        insert.bindInt(1, -2147483647 - 1);
        insert.bindInt(2, std::numeric_limits<qint64>::max());
        insert.bindInt(3, -32768);
        // 0.1 + 0.2 is 0.30000000000000004 as a double: it comes back equal only if 17 significant
        // digits survive the trip.
        insert.bindDouble(4, 0.1 + 0.2);
        insert.bindDouble(5, 12345678.90);
        insert.bindText(6, QStringLiteral("Pão de açúcar 'x' \"y\" ?").toUtf8());
        // A null QByteArray is bound as empty text, not as NULL: column 6 reads back as Type::Text
        // with "".
        insert.bindText(7, QByteArray());
        insert.bindDate(8, QDate(2024, 2, 29));
        insert.run();
        EXPECT_EQ(insert.changes(), 1);
        insert.reset();
        // The bindings stay after reset: only what is bound again changes.
        insert.bindDouble(5, -0.01);
        insert.bindDate(8, QDate(1899, 12, 30));
        insert.run();
        insert.reset();
        // NULL goes into every column first, then n alone gets a value again, so that ORDER BY n
        // has a key that puts this row last.
        for (int column = 1; column <= 8; ++column)
            insert.bindNull(column);
        insert.bindDouble(5, 99999999999.99);
        insert.run();

        // Sorted by n the rows come as -0.01, 12345678.90, 99999999999.99: the second one inserted
        // is read first.
        ServerStatement read(connection(), "SELECT i, b, s, f, n, x, v, d FROM t ORDER BY n");
        ASSERT_TRUE(read.step());
        EXPECT_EQ(read.columnCount(), 8);
        EXPECT_EQ(read.columnName(4), "n");
        EXPECT_EQ(read.columnText(4), "-0.01");
        EXPECT_EQ(read.columnDouble(4), -0.01);
        EXPECT_EQ(read.columnInt(7), QDate(1899, 12, 30).toJulianDay());
        ASSERT_TRUE(read.step());
        EXPECT_EQ(read.columnType(0), ServerStatement::Type::Integer);
        EXPECT_EQ(read.columnInt(0), -2147483648LL);
        EXPECT_EQ(read.columnInt(1), std::numeric_limits<qint64>::max());
        EXPECT_EQ(read.columnType(2), ServerStatement::Type::Integer);
        EXPECT_EQ(read.columnInt(2), -32768);
        EXPECT_EQ(read.columnType(3), ServerStatement::Type::Float);
        EXPECT_EQ(read.columnDouble(3), 0.1 + 0.2);
        EXPECT_EQ(read.columnType(4), ServerStatement::Type::Float);
        EXPECT_EQ(read.columnText(4), "12345678.90");
        EXPECT_EQ(read.columnDouble(4), 12345678.90);
        EXPECT_EQ(read.columnType(5), ServerStatement::Type::Text);
        EXPECT_EQ(QString::fromUtf8(read.columnTextView(5)), QStringLiteral("Pão de açúcar 'x' \"y\" ?"));
        EXPECT_EQ(read.columnType(6), ServerStatement::Type::Text);
        EXPECT_EQ(read.columnText(6), "");
        EXPECT_EQ(read.columnType(7), ServerStatement::Type::Integer);
        EXPECT_EQ(read.columnInt(7), QDate(2024, 2, 29).toJulianDay());
        ASSERT_TRUE(read.step());
        EXPECT_EQ(read.columnText(4), "99999999999.99");
        // Column 4 is left out because n was bound again. A NULL reads as 0 through columnInt, so
        // the type or a null text view is needed to tell it from a stored zero.
        for (const int column : {0, 1, 2, 3, 5, 6, 7}) {
            EXPECT_EQ(read.columnType(column), ServerStatement::Type::Null) << column;
            EXPECT_EQ(read.columnInt(column), 0);
            EXPECT_TRUE(read.columnTextView(column).isNull());
        }
        EXPECT_FALSE(read.step());
        if (within == Within::Transaction)
            connection().exec("COMMIT");
    }
}

TEST_F(ServerStatementTest, BindsSelectAndCompareDatesAndAmounts)
{
    connection().exec(
        "INSERT INTO t (n, d) VALUES (10.00, '2027-01-02'), (20.50, '2027-01-03'), (30.00, '2027-02-01')");
    // 10.00 lies in the date range but falls to n <> ?3, and 30.00 is dated on the upper limit,
    // which d < ?2 shuts out; 20.50 is left.
    ServerStatement between(connection(), "SELECT n FROM t WHERE d >= ?1 AND d < ?2 AND n <> ?3 ORDER BY d");
    between.bindDate(1, QDate(2027, 1, 2));
    between.bindDate(2, QDate(2027, 2, 1));
    between.bindDouble(3, 10.0);
    ASSERT_TRUE(between.step());
    EXPECT_EQ(between.columnText(0), "20.50");
    EXPECT_FALSE(between.step());
    // A literal holding a '?' and a quoted name holding one are left as written.
    ServerStatement literal(connection(), "SELECT '?' || ?1 AS \"quem?\", ?1 || '?2'");
    literal.bindText(1, "x");
    ASSERT_TRUE(literal.step());
    EXPECT_EQ(literal.columnName(0), "quem?");
    EXPECT_EQ(literal.columnText(0), "?x");
    EXPECT_EQ(literal.columnText(1), "x?2");
}

// Inside a transaction each query reads through its own cursor, so two of
// them may be stepped in turns over more rows than one chunk holds.
TEST_F(ServerStatementTest, TwoQueriesSteppedInTurnsInsideATransaction)
{
    connection().exec("INSERT INTO t (i) SELECT g FROM generate_series(1, 5000) g");
    connection().exec("BEGIN");
    ServerStatement up(connection(), "SELECT i FROM t ORDER BY i");
    ServerStatement down(connection(), "SELECT i FROM t WHERE i <= ? ORDER BY i DESC");
    down.bindInt(1, 5000);
    for (int i = 1; i <= 5000; ++i) {
        ASSERT_TRUE(up.step());
        ASSERT_TRUE(down.step());
        ASSERT_EQ(up.columnInt(0), i);
        // down mirrors up: 5000 against 1 in the first turn, 1 against 5000 in the last, so a
        // chunk delivered to the wrong statement shows at once.
        ASSERT_EQ(down.columnInt(0), 5001 - i);
    }
    EXPECT_FALSE(up.step());
    EXPECT_FALSE(down.step());
    // A write in the middle of a read, RETURNING its rows as a query does.
    up.reset();
    ASSERT_TRUE(up.step());
    ServerStatement write(connection(), "UPDATE t SET b = i * 2 WHERE i = ? RETURNING b");
    write.bindInt(1, 7);
    ASSERT_TRUE(write.step());
    EXPECT_EQ(write.columnInt(0), 14);
    EXPECT_FALSE(write.step());
    ASSERT_TRUE(up.step());
    EXPECT_EQ(up.columnInt(0), 2);
    connection().exec("COMMIT");
}

// Lookups repeated in one transaction leave no pile of cursors behind, and a
// cursor that its transaction's end took away is never closed again (which
// would spoil the next transaction).
TEST_F(ServerStatementTest, CursorsAreClosedWhileTheirTransactionLastsAndForgottenAfterIt)
{
    connection().exec("INSERT INTO t (i) SELECT g FROM generate_series(1, 5000) g");
    connection().exec("BEGIN");
    ServerStatement lookup(connection(), "SELECT i FROM t WHERE i = ?");
    ServerStatement open(connection(), "SELECT count(*) FROM pg_cursors WHERE name LIKE 'lc_cursor_%'");
    for (int i = 1; i <= 300; ++i) {
        lookup.bindInt(1, i);
        ASSERT_TRUE(lookup.step());
        ASSERT_EQ(lookup.columnInt(0), i);
        lookup.reset();
    }
    ASSERT_TRUE(open.step());
    EXPECT_LE(open.columnInt(0), 70);
    open.reset();

    ServerStatement scan(connection(), "SELECT i FROM t ORDER BY i");
    ASSERT_TRUE(scan.step());
    connection().exec("COMMIT");
    connection().exec("BEGIN");
    // A CLOSE sent here for the vanished cursor would be an error, and PostgreSQL would then
    // refuse the statements that follow until a rollback, the lookup below first.
    scan.reset();
    lookup.bindInt(1, 9);
    ASSERT_TRUE(lookup.step());
    EXPECT_EQ(lookup.columnInt(0), 9);
    lookup.reset();
    // The same through a statement of its own ending the transaction, and a
    // rollback to a savepoint taking the cursors opened after it.
    ASSERT_TRUE(scan.step());
    ServerStatement commit(connection(), "COMMIT");
    commit.run();
    ServerStatement begin(connection(), "BEGIN");
    begin.run();
    scan.reset();
    connection().exec("SAVEPOINT s");
    ASSERT_TRUE(scan.step());
    connection().exec("ROLLBACK TO SAVEPOINT s");
    scan.reset();
    ASSERT_TRUE(lookup.step());
    lookup.reset();
    ASSERT_TRUE(scan.step());
    EXPECT_EQ(scan.columnInt(0), 1);
    connection().exec("COMMIT");
}

// A scan of many rows holds one chunk at a time: a cursor on the server
// while it is read, and every row read in order.
TEST_F(ServerStatementTest, AScanOfAHundredThousandRowsIsStreamed)
{
    int next = 0;
    // Each call adds up to 1000 rows; after 100 calls next is 100000, nothing is added and the
    // false return ends the copy. This relies on chunk being empty when the callback is entered.
    connection().copyIn("COPY t (i, n) FROM STDIN", [&](QByteArray& chunk) {
        for (int row = 0; row < 1000 && next < 100000; ++row, ++next)
            chunk += QByteArray::number(next) + '\t' + QByteArray::number(next % 1000) + ".25\n";
        return !chunk.isEmpty();
    });
    connection().exec("BEGIN");
    ServerStatement scan(connection(), "SELECT i, n FROM t ORDER BY i");
    // The text looked for is bound, not written into the query; otherwise the counting query's own
    // statement would contain it and could count itself.
    ServerStatement cursors(connection(), "SELECT count(*) FROM pg_cursors WHERE strpos(statement, ?) > 0");
    cursors.bindText(1, "SELECT i, n FROM t ORDER BY i");
    qint64 rows = 0;
    qint64 cents = 0;
    while (scan.step()) {
        ASSERT_EQ(scan.columnInt(0), rows);
        cents += qint64(std::llround(scan.columnDouble(1) * 100));
        if (++rows == 50000) {
            ASSERT_TRUE(cursors.step());
            EXPECT_EQ(cursors.columnInt(0), 1);
            cursors.reset();
        }
    }
    EXPECT_EQ(rows, 100000);
    // next % 1000 sums to 499500 in each of 100 rounds and the .25 adds 25000, in total 49975000;
    // times 100 this is 4997500000, too large for 32 bits, hence the LL.
    EXPECT_EQ(cents, 100LL * (100 * 499500 + 100000 * 25 / 100));
    connection().exec("COMMIT");
}

TEST_F(ServerStatementTest, ACopyThatStopsWithAnErrorLeavesNothing)
{
    // A type of the test's own, unrelated to the server errors, shows that the callback's
    // exception passes through copyIn unchanged.
    struct Stop {};
    EXPECT_THROW(connection().copyIn("COPY t (i) FROM STDIN",
                                     [](QByteArray& chunk) -> bool {
                                         chunk = "1\n2\n";
                                         throw Stop{};
                                     }),
                 Stop);
    ServerStatement count(connection(), "SELECT count(*) FROM t");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt(0), 0);
    // A line the server refuses is the server's refusal, in Portuguese.
    try {
        int calls = 0;
        connection().copyIn("COPY t (i) FROM STDIN", [&](QByteArray& chunk) {
            chunk = "não é número\n";
            return calls++ == 0;
        });
        ADD_FAILURE() << "accepted";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Query);
        // 22P02 is PostgreSQL's code for text that is not valid for the column's type; such a
        // refusal must not mark the connection as lost.
        EXPECT_EQ(error.sqlState(), "22P02");
        EXPECT_FALSE(connection().lost());
    }
}

TEST_F(ServerStatementTest, RefusalsArePortugueseWithTheServersWordsAside)
{
    connection().exec("CREATE UNIQUE INDEX t_i ON t (i)");
    connection().exec("INSERT INTO t (i) VALUES (1)");
    ServerStatement twice(connection(), "INSERT INTO t (i) VALUES (?)");
    twice.bindInt(1, 1);
    try {
        twice.run();
        ADD_FAILURE() << "accepted";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Conflict);
        // 23505 is a unique violation, told apart from other refusals as Conflict. The index name
        // stays out of the message and is found in detail.
        EXPECT_EQ(error.sqlState(), "23505");
        EXPECT_EQ(error.Message(),
                  QStringLiteral("O servidor recusou a gravação: já existe um registro com a mesma chave."));
        EXPECT_TRUE(error.detail().contains(QLatin1String("t_i")));
    }
    // Building the statement stands outside the try: bad SQL is expected to surface at the first
    // step, with 42601, a syntax error.
    ServerStatement wrong(connection(), "SELEC 1");
    try {
        wrong.step();
        ADD_FAILURE() << "accepted";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Query);
        EXPECT_EQ(error.sqlState(), "42601");
        EXPECT_EQ(error.Message(), QStringLiteral("O servidor recusou a operação pedida."));
    }
}

} // namespace
