// A server company's tables replaced in one step: what the loading schema
// holds becomes the company, the tables it held a company of their own
// named after it and the moment, each openable and listed like any; a
// switch abandoned before its commit leaves the company as it was and no
// loading schema behind. The record of the last sheet printed lives in the
// company's schema and so moves with it.

#include "server_test.h"

#include "data/server_company_switch.h"
#include "data/server_sheet_record.h"
#include "platform/server/server_address.h"
#include "platform/server/server_connection.h"
#include "platform/server/server_statement.h"

#include <QRegularExpression>

#include <memory>

namespace {

class ServerCompanySwitchTest : public ServerTest {
protected:
    std::unique_ptr<ServerConnection> connect() { return ServerConnection::open(ParseServerAddress(address)); }
    // The schemas of the server whose name begins with `prefix`.
    QStringList schemas(const QString& prefix)
    {
        const auto connection = connect();
        ServerStatement list(*connection, "SELECT nspname FROM pg_namespace WHERE starts_with(nspname, ?1) ORDER BY 1");
        list.bindText(1, prefix.toUtf8());
        QStringList names;
        while (list.step())
            names << QString::fromUtf8(list.columnText(0));
        return names;
    }
    // A company holding one table whose one row says `what`.
    static void makeCompany(const QString& place, const QString& what)
    {
        const ServerAddress server = ParseServerAddress(place);
        const auto connection = ServerConnection::open(server);
        const QByteArray schema = connection->quotedIdentifier(server.company);
        connection->exec("CREATE SCHEMA IF NOT EXISTS " + schema + ";CREATE TABLE " + schema + ".marca(o text)");
        ServerStatement mark(*connection, "INSERT INTO " + schema + ".marca VALUES (?1)");
        mark.bindText(1, what.toUtf8());
        mark.run();
    }
    static QString markOf(const QString& place)
    {
        const ServerAddress server = ParseServerAddress(place);
        const auto connection = ServerConnection::open(server);
        ServerStatement read(*connection, "SELECT o FROM " + connection->quotedIdentifier(server.company) + ".marca");
        return read.step() ? QString::fromUtf8(read.columnText(0)) : QString();
    }

    void SetUp() override
    {
        ServerTest::SetUp();
        if (!IsSkipped())
            address = Server().Address(QStringLiteral("padaria"));
    }
    QString address;
};

TEST_F(ServerCompanySwitchTest, TheLoadedTablesBecomeTheCompanyAndTheOldOnesACompanyOfTheirOwn)
{
    {
        ServerCompanySwitch first(address);
        makeCompany(first.LoadingPlace(), QStringLiteral("primeira"));
        RecordServerLastPrintedSheet(first.LoadingPlace(), 12);
        EXPECT_EQ(first.Commit(), QString()); // no company by that name before
    }
    EXPECT_EQ(markOf(address), QStringLiteral("primeira"));
    EXPECT_EQ(ServerLastPrintedSheet(address), 12);

    ServerCompanySwitch second(address);
    makeCompany(second.LoadingPlace(), QStringLiteral("segunda"));
    const QString kept = second.Commit();
    EXPECT_EQ(markOf(address), QStringLiteral("segunda"));
    EXPECT_EQ(ServerLastPrintedSheet(address), 0); // the loaded company printed nothing yet
    const ServerAddress keptAddress = ParseServerAddress(kept);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^padaria_\\d{8}_\\d{6}$")).match(keptAddress.company).hasMatch())
        << kept.toStdString();
    EXPECT_EQ(markOf(kept), QStringLiteral("primeira"));
    EXPECT_EQ(ServerLastPrintedSheet(kept), 12);
    EXPECT_EQ(schemas(QStringLiteral("lc_restauro_")), QStringList());

    // A third in the same second keeps the second's tables under a name of their own.
    ServerCompanySwitch third(address);
    makeCompany(third.LoadingPlace(), QStringLiteral("terceira"));
    const QString keptAgain = third.Commit();
    EXPECT_NE(keptAgain, kept);
    EXPECT_EQ(markOf(keptAgain), QStringLiteral("segunda"));
    EXPECT_EQ(markOf(kept), QStringLiteral("primeira"));
}

TEST_F(ServerCompanySwitchTest, AnAbandonedSwitchLeavesTheCompanyAsItWasAndNoLoadingSchema)
{
    address = Server().Address(QStringLiteral("mercearia"));
    makeCompany(address, QStringLiteral("original"));
    QString loading;
    {
        ServerCompanySwitch change(address);
        loading = change.LoadingPlace();
        makeCompany(loading, QStringLiteral("pela metade"));
    }
    EXPECT_EQ(markOf(address), QStringLiteral("original"));
    EXPECT_EQ(schemas(QStringLiteral("lc_restauro_")), QStringList());
    EXPECT_EQ(schemas(QStringLiteral("mercearia")), QStringList{QStringLiteral("mercearia")});

    // What a killed change left (its destructor never ran) goes with the next one.
    makeCompany(loading, QStringLiteral("de um restore morto"));
    ServerCompanySwitch next(address);
    EXPECT_EQ(next.LoadingPlace(), loading);
    EXPECT_EQ(schemas(QStringLiteral("lc_restauro_")), QStringList());
}

TEST_F(ServerCompanySwitchTest, TheLastSheetIsRecordedAndReadBack)
{
    address = Server().Address(QStringLiteral("acougue"));
    makeCompany(address, QStringLiteral("x"));
    EXPECT_EQ(ServerLastPrintedSheet(address), 0);
    RecordServerLastPrintedSheet(address, 7);
    RecordServerLastPrintedSheet(address, 31);
    EXPECT_EQ(ServerLastPrintedSheet(address), 31);
}

} // namespace
