// Clerks on the companies of one PostgreSQL server, each the real program
// started with a company's address: one that names no company is said in a
// box, never repeating a password.

#include "program_process.h"

#include "server_test.h"

#include <QDir>
#include <QFile>

namespace {

class ServerCompanyPrograms : public ServerTest {
protected:
    ProgramHome home;
};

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
