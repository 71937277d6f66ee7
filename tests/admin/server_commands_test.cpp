// The admin commands on a company of a PostgreSQL server, run as a user runs
// them, on the test program's own cluster: what is not a company's address
// is refused with why.

#include "admin_home.h"

#include "server_test.h"

namespace {

class ServerCommands : public ServerTest {
protected:
    AdminHome home;
};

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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        EXPECT_EQ(home.Run(c.args), 1);
        EXPECT_TRUE(home.Said().contains(QString::fromUtf8(c.said))) << home.Said().toStdString();
        EXPECT_FALSE(home.Said().contains(QStringLiteral("segredo"))) << "a password is never repeated";
    }
}

} // namespace
