// The admin commands on a company of a PostgreSQL server, run as a user runs
// them, on the test program's own cluster: init makes the company with its
// first login, demo fills it, check finds it in order, passwd adds a login,
// export and book write the same file and pages as the same demo in a
// folder, the sheets numbered on from one book to the next, the terms are
// written, close, reopen and audit keep their records, companies lists
// it; an earlier installation's Paradox tables come onto the server as into
// a folder; what is not a company's address is refused with why.

#include "admin_home.h"
#include "old_installation.h"

#include "server_test.h"

#include <libpq-fe.h>

#include <QProcess>

#include <QDate>
#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace {

class ServerCommands : public ServerTest {
protected:
    // The file's lines, as a failure shows them.
    std::vector<std::string> fileLines(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        std::vector<std::string> lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            lines.push_back(line.toStdString());
        return lines;
    }

    AdminHome home;
};

TEST_F(ServerCommands, ACompanyIsMadeFilledCheckedAndExportedLikeAFolder)
{
    const QString company = Server().Address(QStringLiteral("comandos"));
    ASSERT_EQ(home.Run({"init", company}, "primeira\n"), 0) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains(QStringLiteral("Empresa %1 criada no servidor.").arg(company)))
        << home.Said().toStdString();
    EXPECT_EQ(home.Run({"init", company}, "outra\n"), 1);
    EXPECT_TRUE(home.Said().contains(QStringLiteral("o servidor já tem a empresa"))) << home.Said().toStdString();

    ASSERT_EQ(home.Run({"demo", company}), 0) << home.Said().toStdString();
    EXPECT_EQ(home.Run({"demo", company}), 1) << "the demonstration fills empty tables only";
    ASSERT_EQ(home.Run({"check", company}), 0) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains(QStringLiteral("Todas as tabelas estão em ordem."))) << home.Said().toStdString();

    // A second login: the first is asked for, and the new one is a hash on the server like in a file.
    EXPECT_EQ(home.Run({"passwd", company}, "errada\nsegunda\n"), 1);
    ASSERT_EQ(home.Run({"passwd", company}, "primeira\nsegunda\n"), 0) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains(QStringLiteral("Senha cadastrada."))) << home.Said().toStdString();
    EXPECT_EQ(home.Run({"passwd", company, "--remover"}, "segunda\n"), 0) << home.Said().toStdString();

    // The same demonstration in a folder, exported the same day: the same file.
    const QString folder = home.Path(QStringLiteral("pasta"));
    ASSERT_EQ(home.Run({"init", folder}, "primeira\n"), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"demo", folder}), 0) << home.Said().toStdString();
    const QString fromServer = home.Path(QStringLiteral("servidor.csv"));
    const QString fromFolder = home.Path(QStringLiteral("pasta.csv"));
    ASSERT_EQ(home.Run({"export", company, fromServer}), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"export", folder, fromFolder}), 0) << home.Said().toStdString();
    const std::vector<std::string> exported = fileLines(fromServer);
    EXPECT_GT(exported.size(), 1000u);
    EXPECT_EQ(exported, fileLines(fromFolder));

    // Last year's entries alone, and from a day on, the same from both.
    const int year = QDate::currentDate().year() - 1;
    const QStringList period{"--de", QStringLiteral("01/01/%1").arg(year), "--ate",
                             QStringLiteral("31/12/%1").arg(year)};
    for (const QStringList& part : {period, QStringList{"--de", QStringLiteral("15/06/%1").arg(year)}}) {
        SCOPED_TRACE(part.join(u' ').toStdString());
        ASSERT_EQ(home.Run(QStringList{"export", company, fromServer, "--substituir"} + part), 0)
            << home.Said().toStdString();
        ASSERT_EQ(home.Run(QStringList{"export", folder, fromFolder, "--substituir"} + part), 0)
            << home.Said().toStdString();
        EXPECT_EQ(fileLines(fromServer), fileLines(fromFolder));
        EXPECT_LT(fileLines(fromServer).size(), exported.size());
    }

    // The book of last year from both: the same pages, sheets and sums; the
    // next book on the server starts on the sheet after the last printed.
    const auto book = [&](const QString& place, const QString& pdf) {
        EXPECT_EQ(home.Run(QStringList{"book", place, "--pdf", home.Path(pdf)} + period), 0)
            << home.Said().toStdString();
        return home.Said().section(QStringLiteral(".pdf: "), 1).trimmed();
    };
    const QString onServer = book(company, QStringLiteral("servidor.pdf"));
    EXPECT_TRUE(onServer.contains(QStringLiteral("folhas 1 a "))) << onServer.toStdString();
    EXPECT_EQ(onServer, book(folder, QStringLiteral("pasta.pdf")));
    const int lastSheet = onServer.section(QStringLiteral("folhas 1 a "), 1).section(u')', 0, 0).toInt();
    EXPECT_TRUE(
        book(company, QStringLiteral("de-novo.pdf")).contains(QStringLiteral("folhas %1 a ").arg(lastSheet + 1)));
    // The opening term of that book, from the company's data on the server.
    for (const QString& term : {QStringLiteral("abertura"), QStringLiteral("encerramento")}) {
        SCOPED_TRACE(term.toStdString());
        EXPECT_EQ(home.Run({"term", term, company, "--pdf", home.Path(term + QStringLiteral(".pdf")), "--ordem", "1",
                            "--folhas", QStringLiteral("1-%1").arg(lastSheet), "--data",
                            QStringLiteral("02/01/%1").arg(year)}),
                  0)
            << home.Said().toStdString();
        EXPECT_TRUE(QFile::exists(home.Path(term + QStringLiteral(".pdf"))));
    }

    // A period closed and reopened on the server, with the login, and the record of it.
    const QString closedThrough = QStringLiteral("31/12/%1").arg(year - 1);
    ASSERT_EQ(home.Run({"close", company, "--ate", closedThrough}, "primeira\n"), 0) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains(QStringLiteral("Período fechado até %1").arg(closedThrough)));
    ASSERT_EQ(
        home.Run({"reopen", company, "--ate", QStringLiteral("30/06/%1").arg(year - 1), "--motivo", "conferência"},
                 "primeira\n"),
        0)
        << home.Said().toStdString();
    ASSERT_EQ(home.Run({"audit", company}), 0) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains(QStringLiteral("conferência"))) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"check", company}), 0) << home.Said().toStdString();

    ASSERT_EQ(home.Run({"companies", company}), 0) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains(QStringLiteral("comandos  livre"))) << home.Said().toStdString();
}

TEST_F(ServerCommands, AnEarlierInstallationComesOntoTheServerAsIntoAFolder)
{
    const QString old = home.Path(QStringLiteral("antiga"));
    QDir().mkpath(old);
    writeOldInstallation(old);
    const QString company = Server().Address(QStringLiteral("importada"));
    const QString shift = QString::number(kOldShift);
    ASSERT_EQ(home.Run({"import-paradox", old, company, "--deslocamento", shift}), 0) << home.Said().toStdString();
    EXPECT_TRUE(home.Said().startsWith(QStringLiteral("Importação concluída em %1\n").arg(company)))
        << home.Said().toStdString();
    EXPECT_TRUE(home.Said().contains(QStringLiteral("  Movtos.DB: 7 lançamentos lidos, 7 gravados\n")));
    ASSERT_EQ(home.Run({"check", company}), 0) << home.Said().toStdString();
    EXPECT_EQ(home.Run({"import-paradox", old, company, "--deslocamento", shift}), 1);
    EXPECT_TRUE(home.Said().contains(QStringLiteral("o servidor já tem a empresa"))) << home.Said().toStdString();

    const QString folder = home.Path(QStringLiteral("nova"));
    ASSERT_EQ(home.Run({"import-paradox", old, folder, "--deslocamento", shift}), 0) << home.Said().toStdString();
    const QString fromServer = home.Path(QStringLiteral("servidor.csv"));
    const QString fromFolder = home.Path(QStringLiteral("pasta.csv"));
    ASSERT_EQ(home.Run({"export", company, fromServer, "--bruto"}), 0) << home.Said().toStdString();
    ASSERT_EQ(home.Run({"export", folder, fromFolder, "--bruto"}), 0) << home.Said().toStdString();
    EXPECT_EQ(fileLines(fromServer), fileLines(fromFolder));
    // The old logins open the company on the server as in the folder.
    EXPECT_EQ(home.Run({"passwd", company}, oldPasswords().first().typed.toUtf8() + "\nnova\n"), 0)
        << home.Said().toStdString();
}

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

// What a killed init leaves (a schema the engine began, some tables, no row)
// is dropped by the next init, which makes the company; any other schema of
// the company's name is refused and left as it was.
TEST_F(ServerCommands, InitTakesOverAKilledInitsLeftoverAndNothingElse)
{
    const auto sql = [&](const QByteArray& statement) {
        PGconn* connection = PQconnectdb(Server().ConnInfo().constData());
        PGresult* result = PQexec(connection, statement.constData());
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK) << PQerrorMessage(connection);
        PQclear(result);
        PQfinish(connection);
    };
    const struct {
        const char* company;
        QByteArray made;
        int code;
        const char* said;
    } cases[] = {
        {"sobra_vazia", "CREATE TABLE sobra_vazia.lc_tables(file text); CREATE TABLE sobra_vazia.\"empresa.db\"(x int)",
         0, "de uma criação interrompida"},
        {"sobra_com_dados",
         "CREATE TABLE sobra_com_dados.lc_tables(file text); CREATE TABLE sobra_com_dados.\"Movtos.DB\"(x int); "
         "INSERT INTO sobra_com_dados.\"Movtos.DB\" VALUES (1)",
         1, "com dados em Movtos.DB"},
        {"outro_esquema", "CREATE TABLE outro_esquema.clientes(x int)", 1, "não é uma empresa do Livro Caixa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        sql(QByteArray("CREATE SCHEMA ") + c.company + "; " + c.made);
        const QString company = Server().Address(QString::fromLatin1(c.company));
        EXPECT_EQ(home.Run({"init", company}, "primeira\n"), c.code) << home.Said().toStdString();
        EXPECT_TRUE(home.Said().contains(QString::fromUtf8(c.said))) << home.Said().toStdString();
        EXPECT_EQ(home.Run({"check", company}), c.code) << home.Said().toStdString();
    }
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
