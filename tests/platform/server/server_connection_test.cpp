/*
 * Follows a client connection through the ways it can fail and come back. The first tests cut the
 * server's side off around a plain command, a cursor scan, a bulk load and an idle session, and
 * expect the Lost fault, then a reconnect() that makes the same object usable. The rest cover
 * opening: where a password comes from, and the difference between Unreachable, when no server
 * answers, and Refused, when one answers and says no. A test that stops the server starts it again
 * itself.
 */
#include "platform/server/server_connection.h"
#include "platform/server/server_error.h"
#include "platform/server/server_statement.h"

#include "server_test.h"

#include <libpq-fe.h>

#include <QStringList>

namespace {

using ServerConnectionTest = ServerTest;

// Gives the first column of the first row as text, or an empty value when there is no row, which
// fails the comparisons made here.
QByteArray one(ServerConnection& connection, const QByteArray& sql)
{
    ServerStatement statement(connection, sql);
    return statement.step() ? statement.columnText(0) : QByteArray();
}

// The server stopped under an open connection: the next exchange says the
// connection fell, in Portuguese, and once the server is back the same
// connection object works again after reconnect().
TEST_F(ServerConnectionTest, AServerStoppedMidSessionIsALostConnectionThenAReconnection)
{
    std::unique_ptr<ServerConnection> connection =
        ServerConnection::open(ParseServerAddress(Server().Address(QStringLiteral("queda"))));
    // The open transaction dies with the server, so inTransaction() has to turn false after the
    // reconnection below and not keep the state of the old session.
    connection->exec("BEGIN");
    EXPECT_TRUE(connection->inTransaction());
    EXPECT_EQ(one(*connection, "SELECT application_name FROM pg_stat_activity WHERE pid = pg_backend_pid()"),
              ServerApplicationName());
    Server().Stop();
    try {
        connection->exec("SELECT 1");
        ADD_FAILURE() << "the stopped server answered";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Lost);
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("A conexão com o servidor")))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QStringLiteral("caiu")));
    }
    EXPECT_TRUE(connection->lost());
    try {
        // With the server still down the fault changes from Lost to Unreachable, and the failed
        // try leaves the object fit for the later reconnect().
        connection->reconnect();
        ADD_FAILURE() << "reconnected to a stopped server";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Unreachable);
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Não foi possível conectar ao servidor")));
    }
    ASSERT_TRUE(Server().Start()) << Server().Failure().toStdString();
    connection->reconnect();
    EXPECT_FALSE(connection->lost());
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(one(*connection, "SELECT 41 + 1"), "42");
}

// The same under a statement reading through a cursor, whether the cursor
// is to be opened or half read: the statement is stepped anew after the
// reconnection.
TEST_F(ServerConnectionTest, AServerStoppedUnderACursorIsLostAndTheStatementRunsAgainAfter)
{
    std::unique_ptr<ServerConnection> connection =
        ServerConnection::open(ParseServerAddress(Server().Address(QStringLiteral("queda"))));
    ServerStatement scan(*connection, "SELECT g FROM generate_series(1, 10000) g");
    for (const bool halfRead : {false, true}) {
        SCOPED_TRACE(halfRead ? "half read" : "to be opened");
        connection->exec("BEGIN");
        if (halfRead) {
            // One step and 2999 more read 3000 of the 10000 rows, so the stop falls in the middle
            // of the scan.
            ASSERT_TRUE(scan.step());
            for (int row = 1; row < 3000; ++row)
                ASSERT_TRUE(scan.step());
        }
        Server().Stop();
        try {
            // The loop allows for rows that had already arrived; what matters is that the scan
            // finishes in an error and not in a normal end that would pass for the full result.
            while (scan.step()) {
            }
            ADD_FAILURE() << "the stopped server answered";
        } catch (const EServerError& error) {
            EXPECT_EQ(error.fault(), ServerFault::Lost);
        }
        ASSERT_TRUE(Server().Start()) << Server().Failure().toStdString();
        connection->reconnect();
        // The statement is the same one that failed. After reset() the count of 10000 shows that
        // it starts again from the first row.
        scan.reset();
        connection->exec("BEGIN");
        int rows = 0;
        while (scan.step())
            ++rows;
        EXPECT_EQ(rows, 10000);
        connection->exec("COMMIT");
        scan.reset();
    }
}

// A bulk load the server's stop cuts short is a lost connection, not a
// load taken for done.
TEST_F(ServerConnectionTest, AServerStoppedUnderACopyIsLost)
{
    std::unique_ptr<ServerConnection> connection =
        ServerConnection::open(ParseServerAddress(Server().Address(QStringLiteral("queda"))));
    connection->exec("DROP TABLE IF EXISTS carga; CREATE TABLE carga (i int)");
    int chunks = 0;
    try {
        // The callback is asked for chunks until it returns false, which it would do on the sixth
        // call. On the third it stops the server, with 2000 rows already handed over, and still
        // adds its 1000 rows, so the failure has to come from the copy itself.
        connection->copyIn("COPY carga FROM STDIN", [&](QByteArray& chunk) {
            if (++chunks == 3)
                Server().Stop();
            for (int row = 0; row < 1000; ++row)
                chunk += QByteArray::number(row) + '\n';
            return chunks < 6;
        });
        ADD_FAILURE() << "the copy was taken for done";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Lost);
    }
    ASSERT_TRUE(Server().Start()) << Server().Failure().toStdString();
    connection->reconnect();
    // COPY keeps either everything or nothing, so the rows handed over before the stop are gone as
    // well.
    EXPECT_EQ(one(*connection, "SELECT count(*) FROM carga"), "0");
}

// A statement the server ends (a restart's own words, 57P01) is Lost too.
TEST_F(ServerConnectionTest, ASessionEndedByTheServerIsLost)
{
    std::unique_ptr<ServerConnection> victim =
        ServerConnection::open(ParseServerAddress(Server().Address(QStringLiteral("queda"))));
    std::unique_ptr<ServerConnection> admin =
        ServerConnection::open(ParseServerAddress(Server().Address(QStringLiteral("queda"))));
    ServerStatement end(*admin, "SELECT pg_terminate_backend(?)");
    // Parameters are numbered from 1. The process number comes from libpq's own handle, without a
    // query on the victim.
    end.bindInt(1, PQbackendPID(victim->handle()));
    end.run();
    try {
        victim->exec("SELECT 1");
        ADD_FAILURE() << "the ended session answered";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Lost);
    }
    // The server itself kept running, so no restart is needed before reconnecting.
    victim->reconnect();
    EXPECT_EQ(one(*victim, "SELECT 1"), "1");
}

// The password: asked once when libpq has none of its own, with a
// Portuguese question; never part of any message.
TEST_F(ServerConnectionTest, APasswordIsAskedWhenLibpqHasNoneAndNeverShown)
{
    std::unique_ptr<ServerConnection> admin =
        ServerConnection::open(ParseServerAddress(Server().Address(QStringLiteral("senha"))));
    admin->exec("DROP ROLE IF EXISTS " + PrivateServer::PasswordRole().toUtf8() + "; CREATE ROLE "
                + PrivateServer::PasswordRole().toUtf8() + " LOGIN PASSWORD 'Segredo-42'");
    // Both of libpq's own password sources, the variable and the file, are shut off, so that a
    // password kept on the machine cannot answer in place of the prompt.
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", "/nonexistent/pgpass");
    const ServerAddress address = ParseServerAddress(QStringLiteral("postgresql://%1@/postgres?host=%2&empresa=senha")
                                                         .arg(PrivateServer::PasswordRole(), Server().SocketFolder()));

    QStringList questions;
    // Makes a prompt that records each question and gives a fixed answer. The answer is copied
    // into the prompt because it is used after this call returns, while questions is shared by
    // reference so that the test can count them.
    const auto answering = [&](std::optional<QByteArray> answer) {
        return [&questions, answer](const QString& question) {
            questions << question;
            return answer;
        };
    };
    std::unique_ptr<ServerConnection> clerk = ServerConnection::open(address, answering(QByteArray("Segredo-42")));
    EXPECT_EQ(one(*clerk, "SELECT current_user"), PrivateServer::PasswordRole().toUtf8());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Senha do usuário “com_senha” no servidor")))
        << questions[0].toStdString();

    struct Refusal {
        std::optional<QByteArray> answer;
        ServerFault fault;
        const char* says;
    };
    // An empty optional stands for a prompt that gave no password, which has its own message
    // though the fault is the same as for a wrong one.
    const Refusal refusals[] = {
        {QByteArray("Errada-17"), ServerFault::Refused, "recusou o usuário “com_senha” ou a senha"},
        {std::nullopt, ServerFault::Refused, "a senha não foi dada"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.says);
        questions.clear();
        try {
            ServerConnection::open(address, answering(refusal.answer));
            ADD_FAILURE() << "let in";
        } catch (const EServerError& error) {
            EXPECT_EQ(error.fault(), refusal.fault);
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(refusal.says))) << error.Message().toStdString();
            EXPECT_FALSE(error.Message().contains(QLatin1String("Errada-17")));
            EXPECT_FALSE(error.detail().contains(QLatin1String("Errada-17")));
        }
        // One question per attempt: a wrong password is not asked for again.
        EXPECT_EQ(questions.size(), 1);
    }
    // Without any prompt: the sentence says where libpq looks for it.
    try {
        ServerConnection::open(address);
        ADD_FAILURE() << "let in";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Refused);
        EXPECT_TRUE(error.Message().contains(QLatin1String("~/.pgpass"))) << error.Message().toStdString();
    }
    // libpq's own source comes first: no question then.
    questions.clear();
    qputenv("PGPASSWORD", "Segredo-42");
    // This prompt gives no password, so the connection can only have been let in by PGPASSWORD.
    std::unique_ptr<ServerConnection> fromEnvironment = ServerConnection::open(address, answering(std::nullopt));
    EXPECT_TRUE(questions.isEmpty());
    qunsetenv("PGPASSWORD");
    qunsetenv("PGPASSFILE");
}

TEST_F(ServerConnectionTest, NoServerThereIsUnreachable)
{
    // The folder nada below the socket folder holds no socket, so there is nothing to connect to.
    const ServerAddress address = ParseServerAddress(
        QStringLiteral("postgresql:///postgres?host=%1/nada&empresa=x").arg(Server().SocketFolder()));
    try {
        ServerConnection::open(address);
        ADD_FAILURE() << "connected";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Unreachable);
        EXPECT_FALSE(error.detail().isEmpty());
    }
    // A server that answers and has no such database refuses.
    try {
        ServerConnection::open(ParseServerAddress(
            QStringLiteral("postgresql:///sem_banco?host=%1&empresa=x").arg(Server().SocketFolder())));
        ADD_FAILURE() << "connected";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Refused);
        EXPECT_TRUE(error.Message().contains(QLatin1String("sem_banco")));
    }
}

} // namespace
