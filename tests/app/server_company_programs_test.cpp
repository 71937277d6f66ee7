// Several clerks on the companies of one PostgreSQL server, each the real
// program started with a company's address: a second program on a company
// is refused with who holds it, and so are the admin commands that write;
// programs on two companies work at once; a program killed while it holds a
// company leaves no hold behind, so the next one gets it at once.

#include "program_process.h"

#include "server_test.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <unistd.h>

namespace {

class ServerCompanyPrograms : public ServerTest {
protected:
    // A company made and filled by the admin commands.
    QString makeCompany(const QString& name)
    {
        const QString address = Server().Address(name);
        QString errors;
        EXPECT_EQ(home.Admin({"init", address}, "primeira\n", &errors), 0) << errors.toStdString();
        return address;
    }

    // Waits up to 30 s for the server to list the company as held (by
    // `held`) or free; gives what the list said last.
    bool waitForState(const QString& address, bool held, QString* said)
    {
        QElapsedTimer clock;
        clock.start();
        const QString name = address.section(QStringLiteral("empresa="), 1);
        do {
            QProcess list;
            list.setProcessEnvironment(home.Environment());
            list.start(QStringLiteral(LC_ADMIN), {"companies", address});
            list.waitForFinished(30000);
            *said = QString::fromLocal8Bit(list.readAllStandardOutput() + list.readAllStandardError());
            for (const QString& line : said->split(u'\n')) {
                if (line.section(u' ', 0, 0) == name && line.contains(QStringLiteral("em uso por")) == held)
                    return true;
            }
            QThread::msleep(100);
        } while (clock.elapsed() < 30000);
        return false;
    }

    // How the refusal names the holder: this test's user on this computer.
    static QString holderWords()
    {
        const passwd* user = getpwuid(geteuid());
        return QStringLiteral("está em uso por livrocaixa (usuário %1 no computador %2)")
            .arg(QString::fromLocal8Bit(user ? user->pw_name : "?"), QSysInfo::machineHostName());
    }

    ProgramHome home;
};

TEST_F(ServerCompanyPrograms, ASecondProgramAndTheWritingCommandsAreRefusedNamingTheHolder)
{
    const QString company = makeCompany(QStringLiteral("uma_empresa"));
    std::unique_ptr<QProcess> first = home.StartProgram({company});
    QString said;
    ASSERT_TRUE(waitForState(company, true, &said)) << said.toStdString();

    std::unique_ptr<QProcess> second = home.StartProgram({company});
    QString seen;
    EXPECT_TRUE(WaitForError(*second, holderWords(), &seen)) << seen.toStdString();
    Kill(*second);

    const struct {
        QStringList args;
        QByteArray input;
    } writing[] = {
        {{"passwd", company}, "primeira\nsegunda\n"},
        {{"demo", company}, {}},
        {{"close", company, "--ate", "31/12/2020"}, "primeira\n"},
    };
    for (const auto& command : writing) {
        SCOPED_TRACE(command.args.join(u' ').toStdString());
        QString errors;
        EXPECT_EQ(home.Admin(command.args, command.input, &errors), 1);
        EXPECT_TRUE(errors.contains(holderWords())) << errors.toStdString();
    }
    // Reading is allowed while the program holds the company.
    QString errors;
    EXPECT_EQ(home.Admin({"check", company}, {}, &errors), 0) << errors.toStdString();

    // Killed: the hold goes with its connection, and the next program gets the company at once.
    Kill(*first);
    ASSERT_TRUE(waitForState(company, false, &said)) << said.toStdString();
    std::unique_ptr<QProcess> next = home.StartProgram({company});
    ASSERT_TRUE(waitForState(company, true, &said)) << said.toStdString();
    EXPECT_EQ(next->state(), QProcess::Running);
    Kill(*next);
}

TEST_F(ServerCompanyPrograms, ProgramsOnTwoCompaniesWorkAtOnce)
{
    const QString one = makeCompany(QStringLiteral("primeira_empresa"));
    const QString other = makeCompany(QStringLiteral("segunda_empresa"));
    std::unique_ptr<QProcess> first = home.StartProgram({one});
    std::unique_ptr<QProcess> second = home.StartProgram({other});
    QString said;
    EXPECT_TRUE(waitForState(one, true, &said)) << said.toStdString();
    EXPECT_TRUE(waitForState(other, true, &said)) << said.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
    EXPECT_EQ(second->state(), QProcess::Running);
    Kill(*first);
    Kill(*second);
}

TEST_F(ServerCompanyPrograms, AnAddressThatIsNoCompanysIsSaidInABox)
{
    // A saved connection is read from the configuration folder, comments and blanks passed over.
    QDir().mkpath(home.Path(QStringLiteral("config/livrocaixa")));
    QFile saved(home.Path(QStringLiteral("config/livrocaixa/conexoes.conf")));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(
        ("# as empresas do escritório\n\n  guardada = " + Server().Address(QStringLiteral("guardada_ausente")) + "\n")
            .toUtf8());
    saved.close();
    const struct {
        QStringList args;
        const char* error;
    } cases[] = {
        {{Server().Address(QStringLiteral("nao_existe"))}, "O servidor não tem a empresa"},
        {{QStringLiteral("postgresql://ana:segredo@servidor/banco?empresa=x")}, "pgpass"},
        {{"--conexao", "nenhuma"}, "Não há conexão chamada \"nenhuma\""},
        {{"--conexao", "guardada"}, "O servidor não tem a empresa postgresql:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::unique_ptr<QProcess> program = home.StartProgram(c.args);
        QString seen;
        EXPECT_TRUE(WaitForError(*program, QString::fromUtf8(c.error), &seen)) << seen.toStdString();
        EXPECT_FALSE(seen.contains(QStringLiteral("segredo"))) << "a password is never repeated";
        Kill(*program);
    }
}

} // namespace
