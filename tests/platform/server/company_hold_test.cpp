/*
 * Checks that a company on the server has one holder at a time. A hold lasts as long as the object
 * HoldServerCompany returns and the server connection behind it, so the tests end it by destroying
 * the object, by killing the holding process and by restarting the server. The second program is
 * the LC_HOLD_HOLDER executable, which prints "held" once it has the company. Both programs run as
 * one user on one machine, so ownHolder() names the holder whichever of them it is.
 */
#include "platform/server/company_hold.h"
#include "platform/server/server_companies.h"
#include "platform/server/server_connection.h"
#include "platform/server/server_error.h"

#include "server_test.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <csignal>

namespace {

using CompanyHoldTest = ServerTest;

// "USER@HOST" of this program, as a holder is named.
QString ownHolder()
{
    // Cuts the program name and its space off the application name: "livrocaixa ana@pc" leaves
    // "ana@pc". The length comes from the literal, so it has to match the prefix in use.
    return QString::fromUtf8(ServerApplicationName().mid(int(qstrlen("livrocaixa "))));
}

// Splits at the last '@', so a user name that itself contains one stays whole: "ana@x@pc" gives
// the user "ana@x" and the computer "pc".
QString holderWords(const QString& holder)
{
    const qsizetype at = holder.lastIndexOf(QLatin1Char('@'));
    return QStringLiteral("(usuário %1 no computador %2)").arg(holder.left(at), holder.mid(at + 1));
}

TEST_F(CompanyHoldTest, ASecondHoldIsRefusedNamingTheHolderAndTwoCompaniesAreHeldAtOnce)
{
    const ServerAddress acme = ParseServerAddress(Server().Address(QStringLiteral("acme")));
    const ServerAddress beta = ParseServerAddress(Server().Address(QStringLiteral("beta")));
    EXPECT_FALSE(ServerCompanyHolder(acme));
    std::unique_ptr<CompanyHold> first = HoldServerCompany(acme);
    std::unique_ptr<CompanyHold> other = HoldServerCompany(beta);
    EXPECT_EQ(ServerCompanyHolder(acme), ownHolder());
    try {
        // The refusal applies within one process too: a second request does not share the hold
        // already in first.
        HoldServerCompany(acme);
        ADD_FAILURE() << "held twice";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Conflict);
        EXPECT_EQ(error.detail(), ownHolder());
        EXPECT_EQ(error.Message(), QStringLiteral("A empresa acme está em uso por livrocaixa %1. Feche esse programa "
                                                  "e tente de novo.")
                                       .arg(holderWords(ownHolder())));
    }
    // Destroying the object gives the company back at once, and the hold on beta must not be
    // touched by it.
    first.reset();
    EXPECT_FALSE(ServerCompanyHolder(acme));
    EXPECT_NO_THROW(first = HoldServerCompany(acme));
    EXPECT_TRUE(other->held());
}

// A program killed while it holds a company leaves no hold behind: the
// server lets go when its connection goes, and the next program holds it.
TEST_F(CompanyHoldTest, AKilledHolderLeavesNoHold)
{
    const ServerAddress address = ParseServerAddress(Server().Address(QStringLiteral("morta")));
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QStringLiteral(LC_HOLD_HOLDER), {address.text});
    // The helper prints its line only after it has the hold, so the refusal checked next cannot
    // race with its start.
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), "held");
    EXPECT_THROW(HoldServerCompany(address), EServerError);
    EXPECT_EQ(ServerCompanyHolder(address), ownHolder());

    ::kill(pid_t(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(30000));
    // The server sees the socket close as soon as the kernel closes it.
    std::unique_ptr<CompanyHold> next;
    QDeadlineTimer deadline(10000);
    // The kill and the server's notice of it are not simultaneous, so a Conflict is retried every
    // 10 ms for up to 10 seconds; a different fault ends the test.
    while (!next && !deadline.hasExpired()) {
        try {
            next = HoldServerCompany(address);
        } catch (const EServerError& error) {
            ASSERT_EQ(error.fault(), ServerFault::Conflict);
            QThread::msleep(10);
        }
    }
    EXPECT_TRUE(next);
}

// After a server restart the hold is gone with its connection; retaking it
// reconnects and takes it again, unless another program took it meanwhile.
TEST_F(CompanyHoldTest, AHoldLostToARestartIsRetakenOrRefusedIfTakenMeanwhile)
{
    const ServerAddress address = ParseServerAddress(Server().Address(QStringLiteral("volta")));
    std::unique_ptr<CompanyHold> hold = HoldServerCompany(address);
    Server().Stop();
    ASSERT_TRUE(Server().Start()) << Server().Failure().toStdString();
    EXPECT_FALSE(hold->held());
    // Only the address is passed, yet the hold object made above has to be held again afterwards.
    RetakeServerCompanyHold(address);
    EXPECT_TRUE(hold->held());
    EXPECT_THROW(HoldServerCompany(address), EServerError);

    // The second restart drops the hold again, which leaves the company free for the other program
    // to take before retake() is tried.
    Server().Stop();
    ASSERT_TRUE(Server().Start()) << Server().Failure().toStdString();
    QProcess other;
    other.start(QStringLiteral(LC_HOLD_HOLDER), {address.text});
    ASSERT_TRUE(other.waitForReadyRead(30000));
    try {
        hold->retake();
        ADD_FAILURE() << "retaken while held by another";
    } catch (const EServerError& error) {
        EXPECT_EQ(error.fault(), ServerFault::Conflict);
        EXPECT_TRUE(error.Message().contains(holderWords(ownHolder())));
    }
    other.kill();
    other.waitForFinished();
}

TEST_F(CompanyHoldTest, TheListOfCompaniesHoldsTheSchemasWithEveryTableAndTheirHolders)
{
    const ServerAddress server = ParseServerAddress(
        QStringLiteral("postgresql:///postgres?host=%1").arg(Server().SocketFolder()), CompanyParameter::Optional);
    std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    // Only lista_a and lista_c qualify: lista_b lacks TabSenha.DB, and Lista_D has both tables but
    // a name with capitals, which an address refuses as a company.
    connection->exec(
        "DROP SCHEMA IF EXISTS lista_a, lista_b, lista_c, \"Lista_D\" CASCADE;"
        "CREATE SCHEMA lista_a; CREATE SCHEMA lista_b; CREATE SCHEMA lista_c; CREATE SCHEMA \"Lista_D\";"
        "CREATE TABLE lista_a.\"Movtos.DB\" (x int); CREATE TABLE lista_a.\"TabSenha.DB\" (x int);"
        "CREATE TABLE lista_b.\"Movtos.DB\" (x int);"
        "CREATE TABLE lista_c.\"Movtos.DB\" (x int); CREATE TABLE lista_c.\"TabSenha.DB\" (x int);"
        "CREATE TABLE \"Lista_D\".\"Movtos.DB\" (x int); CREATE TABLE \"Lista_D\".\"TabSenha.DB\" (x int)");
    std::unique_ptr<CompanyHold> held =
        HoldServerCompany(ParseServerAddress(ServerCompanyAddress(server, QStringLiteral("lista_c"))));
    const std::vector<ServerCompany> companies =
        ListServerCompanies(server, {QStringLiteral("Movtos.DB"), QStringLiteral("TabSenha.DB")});
    ASSERT_EQ(companies.size(), 2u);
    EXPECT_EQ(companies[0].name, QStringLiteral("lista_a"));
    EXPECT_FALSE(companies[0].heldBy);
    EXPECT_EQ(companies[1].name, QStringLiteral("lista_c"));
    EXPECT_EQ(companies[1].heldBy, ownHolder());
}

} // namespace
