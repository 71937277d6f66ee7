// The admin commands on a company of a PostgreSQL server, run as a user runs
// them, on the test program's own cluster: what is not a company's address
// is refused with why.

#include "admin_home.h"

#include "server_test.h"

#include <libpq-fe.h>

#include <QFile>
#include <QProcess>

namespace {

class ServerCommands : public ServerTest {
protected:
    AdminHome home;
};

// The server's password: from PGPASSWORD or ~/.pgpass, as libpq reads them;
// asked only on a terminal, never read from standard input, which carries a
// command's own answers; never repeated in a message.
TEST_F(ServerCommands, TheServerPasswordComesFromLibpqsSourcesNeverFromStandardInput)
{
    const QByteArray secret = "s3nha-do-servidor";
    PGconn* admin = PQconnectdb(Server().ConnInfo().constData());
    ASSERT_EQ(PQstatus(admin), CONNECTION_OK);
    const QByteArray role = PrivateServer::PasswordRole().toUtf8();
    PQclear(PQexec(admin, "DROP ROLE IF EXISTS " + role));
    PGresult* made = PQexec(admin, "CREATE ROLE " + role + " LOGIN PASSWORD '" + secret + "'");
    EXPECT_EQ(PQresultStatus(made), PGRES_COMMAND_OK) << PQerrorMessage(admin);
    PQclear(made);
    PQfinish(admin);

    const QString address = QStringLiteral("postgresql://%1@/%2?host=%3")
                                .arg(PrivateServer::PasswordRole(), PrivateServer::Database(), Server().SocketFolder());
    const auto run = [&](const QProcessEnvironment& env, const QByteArray& input, QString* said) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(LC_ADMIN), {"companies", address});
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(60000));
        *said = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    };
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.Path(QString()));
    env.remove(QStringLiteral("PGPASSWORD"));
    QString said;
    EXPECT_EQ(run(env, secret + "\n", &said), 1) << "standard input is no password";
    EXPECT_TRUE(said.contains(QStringLiteral("a senha não foi dada"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QString::fromLatin1(secret))) << said.toStdString();

    QProcessEnvironment withVariable = env;
    withVariable.insert(QStringLiteral("PGPASSWORD"), QString::fromLatin1(secret));
    EXPECT_EQ(run(withVariable, {}, &said), 0) << said.toStdString();

    QFile pgpass(home.Path(QStringLiteral(".pgpass")));
    ASSERT_TRUE(pgpass.open(QIODevice::WriteOnly));
    pgpass.write("*:*:*:" + role + ":" + secret + "\n");
    pgpass.close();
    pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(run(env, {}, &said), 0) << said.toStdString();
    EXPECT_FALSE(said.contains(QString::fromLatin1(secret))) << said.toStdString();
}

TEST_F(ServerCommands, WhatIsNotACompanysAddressIsRefusedWithWhy)
{
    const QString missing = Server().Address(QStringLiteral("nao_existe"));
    const struct {
        QStringList args;
        const char* said;
    } cases[] = {
        {{"check", missing}, "o servidor não tem a empresa"},
        {{"demo", missing}, "o servidor não tem a empresa"},
        {{"export", missing, "-"}, "o servidor não tem a empresa"},
        {{"check", QStringLiteral("postgresql://ana:segredo@servidor/banco?empresa=x")}, "pgpass"},
        {{"check", QStringLiteral("postgresql://servidor/banco")}, "empresa"},
        {{"check", QStringLiteral("postgresql://servidor/banco?empresa=Com-Traco")}, "empresa"},
        {{"rekey", missing}, "rekey é só para pastas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(home.Run(c.args), 1);
        EXPECT_TRUE(home.Said().contains(QString::fromUtf8(c.said))) << home.Said().toStdString();
        EXPECT_FALSE(home.Said().contains(QStringLiteral("segredo"))) << "a password is never repeated";
    }
}

} // namespace
