// The list of the last companies keeps a server company by its address as
// typed (a folder is cleaned; an address would lose a slash of its
// "postgresql://"), the most recent first, each place once.

#include "app/recent_companies.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RecentCompanies, AServerCompanyIsRememberedByItsAddressAsTyped)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    SetRecentCompaniesFile(QDir(home.path()).filePath(QStringLiteral("empresas.conf")));
    const QString padaria = QStringLiteral("postgresql://ana@servidor/escritorio?empresa=padaria");
    const QString mercado = QStringLiteral("postgres:///escritorio?host=/run/postgresql&empresa=mercado");
    RememberCompany(padaria, QStringLiteral("Padaria Pão Quente"));
    RememberCompany(home.path() + QStringLiteral("/pasta/"), QStringLiteral("Papelaria"));
    RememberCompany(mercado, QStringLiteral("Mercado"));
    RememberCompany(padaria, QStringLiteral("Padaria Pão Quente Ltda"));

    const QList<RecentCompany> recent = RecentCompanies();
    SetRecentCompaniesFile({});
    ASSERT_EQ(recent.size(), 3);
    EXPECT_EQ(recent[0].folder, padaria);
    EXPECT_EQ(recent[0].name, QStringLiteral("Padaria Pão Quente Ltda"));
    EXPECT_EQ(recent[1].folder, mercado);
    EXPECT_EQ(recent[2].folder, home.path() + QStringLiteral("/pasta"));
}

} // namespace
