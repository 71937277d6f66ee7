#include "server_test.h"

#include <libpq-fe.h>

#include <memory>

namespace {

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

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
    std::unique_ptr<PGresult, decltype(&PQclear)> made(
        PQexec(first.get(), "create table kept(n int); insert into kept values (7)"), &PQclear);
    ASSERT_EQ(PQresultStatus(made.get()), PGRES_COMMAND_OK) << PQerrorMessage(first.get());
    std::unique_ptr<PGresult, decltype(&PQclear)> listening(PQexec(first.get(), "show listen_addresses"), &PQclear);
    EXPECT_STREQ(PQgetvalue(listening.get(), 0, 0), "");

    Server().Stop();
    EXPECT_FALSE(Server().Running());
    EXPECT_NE(selectOne(first.get()), "1");
    EXPECT_EQ(PQstatus(first.get()), CONNECTION_BAD);

    ASSERT_TRUE(Server().Start()) << Server().Failure().toStdString();
    Connection second = connect(Server());
    ASSERT_EQ(PQstatus(second.get()), CONNECTION_OK) << PQerrorMessage(second.get());
    std::unique_ptr<PGresult, decltype(&PQclear)> kept(PQexec(second.get(), "select n from kept"), &PQclear);
    ASSERT_EQ(PQresultStatus(kept.get()), PGRES_TUPLES_OK) << PQerrorMessage(second.get());
    EXPECT_STREQ(PQgetvalue(kept.get(), 0, 0), "7");
}

} // namespace
