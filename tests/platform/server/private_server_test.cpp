/*
 * Exercises the private PostgreSQL cluster that the server tests run on, speaking to it through
 * libpq directly. One test writes a row, stops and starts the cluster and reads the row back; the
 * other starts a second cluster tuned as an office's and compares the settings of the two. The
 * query helpers return the server's error as text in place of a value, so a failed query shows its
 * reason in the comparison.
 */
#include "server_test.h"

#include <libpq-fe.h>

#include <memory>

namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

// PQconnectdb gives back an object even when the connection fails, so PQstatus, not a null test,
// tells whether it worked; PQfinish frees it in both cases.
Connection connect(const PrivateServer& server)
{
    return Connection(PQconnectdb(server.ConnInfo().constData()), &PQfinish);
}

QByteArray selectOne(PGconn* conn)
{
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn, "select 1"), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        return QByteArray("error: ") + PQerrorMessage(conn);
    return PQgetvalue(result.get(), 0, 0);
}

using PrivateServerTest = ServerTest;

// The cluster answers on its socket only, lets the test's user in without a
// password, and comes back after a stop with what it held.
TEST_F(PrivateServerTest, AnswersOnItsSocketAndComesBackAfterAStop)
{
    Connection first = connect(Server());
    ASSERT_EQ(PQstatus(first.get()), CONNECTION_OK) << PQerrorMessage(first.get());
    EXPECT_EQ(selectOne(first.get()), "1");
    EXPECT_EQ(QByteArray(PQparameterStatus(first.get(), "server_version")).left(3), "15.");
    // PQexec returns the result of the last statement in the string, here the insert; a failing
    // create would stop the string and show up as its error instead.
    std::unique_ptr<PGresult, decltype(&PQclear)> made(
        PQexec(first.get(), "create table kept(n int); insert into kept values (7)"), &PQclear);
    ASSERT_EQ(PQresultStatus(made.get()), PGRES_COMMAND_OK) << PQerrorMessage(first.get());
    std::unique_ptr<PGresult, decltype(&PQclear)> listening(PQexec(first.get(), "show listen_addresses"), &PQclear);
    EXPECT_STREQ(PQgetvalue(listening.get(), 0, 0), "");

    Server().Stop();
    EXPECT_FALSE(Server().Running());
    // The query must come before the status check: libpq learns that the server has gone only when
    // it next uses the socket.
    EXPECT_NE(selectOne(first.get()), "1");
    EXPECT_EQ(PQstatus(first.get()), CONNECTION_BAD);

    ASSERT_TRUE(Server().Start()) << Server().Failure().toStdString();
    Connection second = connect(Server());
    ASSERT_EQ(PQstatus(second.get()), CONNECTION_OK) << PQerrorMessage(second.get());
    std::unique_ptr<PGresult, decltype(&PQclear)> kept(PQexec(second.get(), "select n from kept"), &PQclear);
    ASSERT_EQ(PQresultStatus(kept.get()), PGRES_TUPLES_OK) << PQerrorMessage(second.get());
    EXPECT_STREQ(PQgetvalue(kept.get(), 0, 0), "7");
}

// SHOW takes no bound parameters, so the name is joined to the text; it must be a plain setting
// name, as in the table of cases.
QByteArray setting(PGconn* conn, const char* name)
{
    std::unique_ptr<PGresult, decltype(&PQclear)> shown(PQexec(conn, QByteArray("show ") + name), &PQclear);
    if (PQresultStatus(shown.get()) != PGRES_TUPLES_OK)
        return QByteArray("error: ") + PQerrorMessage(conn);
    return PQgetvalue(shown.get(), 0, 0);
}

// The tests' cluster flushes nothing; the benchmarks' flushes every commit,
// as an office's server does, since that durability is part of what they
// measure.
TEST_F(PrivateServerTest, TheBenchmarksClusterFlushesEveryCommit)
{
    struct Case {
        const char* name;
        QByteArray tests;
        QByteArray office;
    };
    const Case cases[] = {
        {"fsync", "off", "on"},
        {"synchronous_commit", "off", "on"},
        {"full_page_writes", "off", "on"},
        {"shared_buffers", "128MB", "512MB"},
    };
    PrivateServer office(ClusterTuning::Office);
    ASSERT_TRUE(office.Running()) << office.Failure().toStdString();
    EXPECT_NE(office.SocketFolder(), Server().SocketFolder());
    Connection onTests = connect(Server());
    Connection onOffice = connect(office);
    ASSERT_EQ(PQstatus(onOffice.get()), CONNECTION_OK) << PQerrorMessage(onOffice.get());
    for (const Case& c : cases) {
        EXPECT_EQ(setting(onTests.get(), c.name), c.tests) << c.name;
        EXPECT_EQ(setting(onOffice.get(), c.name), c.office) << c.name;
    }
}

} // namespace
