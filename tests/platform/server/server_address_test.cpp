#include "platform/server/server_address.h"
#include "platform/server/server_error.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Repeated keys are reported here because the map would hide them, keeping just the last value.
std::map<QByteArray, QByteArray> parametersOf(const ServerAddress& address)
{
    std::map<QByteArray, QByteArray> found;
    for (const auto& [key, value] : address.parameters) {
        EXPECT_FALSE(found.count(key)) << key.constData() << " given twice";
        found[key] = value;
    }
    return found;
}

class ServerAddressTest : public ::testing::Test {
protected:
    // An empty host means the local socket only while the environment names no other.
    void SetUp() override
    {
        // libpq reads these two when the URI gives no host, so the case with an empty host would
        // otherwise depend on the machine that runs it.
        qunsetenv("PGHOST");
        qunsetenv("PGHOSTADDR");
    }
};

struct Accepted {
    const char* text;
    const char* company;
    std::map<QByteArray, QByteArray> parameters; // what libpq is given, but application_name
    bool local;
};

TEST_F(ServerAddressTest, GivesLibpqTheUrisParametersWithTlsUnlessLocal)
{
    // An sslmode given in the address is kept, verify-full is put in where a network host has
    // none, and a socket address gets no sslmode. The host counts as local when it is a folder
    // path, percent-encoded or not, or absent. The key empres%61 decodes to empresa, and
    // application_name=outro gives way to the program's own name.
    const Accepted cases[] = {
        {"postgresql://db.escritorio.com.br/livros?empresa=acme",
         "acme",
         {{"host", "db.escritorio.com.br"}, {"dbname", "livros"}, {"sslmode", "verify-full"}},
         false},
        {"postgresql://ana@db:5433/livros?empresa=acme_2",
         "acme_2",
         {{"host", "db"}, {"port", "5433"}, {"user", "ana"}, {"dbname", "livros"}, {"sslmode", "verify-full"}},
         false},
        {"postgres://db/livros?sslmode=require&empresa=acme",
         "acme",
         {{"host", "db"}, {"dbname", "livros"}, {"sslmode", "require"}},
         false},
        {"postgresql://db/livros?empresa=a1&connect_timeout=5&target_session_attrs=read-write",
         "a1",
         {{"host", "db"},
          {"dbname", "livros"},
          {"connect_timeout", "5"},
          {"target_session_attrs", "read-write"},
          {"sslmode", "verify-full"}},
         false},
        {"postgresql://10.0.0.7/livros?empresa=acme&application_name=outro",
         "acme",
         {{"host", "10.0.0.7"}, {"dbname", "livros"}, {"sslmode", "verify-full"}},
         false},
        {"postgresql:///livros?host=/var/run/postgresql&empresa=acme",
         "acme",
         {{"host", "/var/run/postgresql"}, {"dbname", "livros"}},
         true},
        {"postgresql://%2Fvar%2Frun%2Fpostgresql/livros?empresa=acme",
         "acme",
         {{"host", "/var/run/postgresql"}, {"dbname", "livros"}},
         true},
        {"postgresql:///livros?empresa=acme", "acme", {{"dbname", "livros"}}, true},
        {"postgresql://db/livros?empres%61=b2",
         "b2",
         {{"host", "db"}, {"dbname", "livros"}, {"sslmode", "verify-full"}},
         false},
    };
    for (const Accepted& each : cases) {
        SCOPED_TRACE(each.text);
        const ServerAddress address = ParseServerAddress(QString::fromUtf8(each.text));
        EXPECT_EQ(address.text, QString::fromUtf8(each.text));
        EXPECT_EQ(address.company, QString::fromUtf8(each.company));
        EXPECT_EQ(address.local, each.local);
        std::map<QByteArray, QByteArray> given = parametersOf(address);
        // A missing key reads as an empty value through operator[], which fails this comparison.
        // It is erased afterwards so that the rest can be compared whole, where an unexpected
        // extra parameter fails too.
        EXPECT_EQ(given["application_name"], ServerApplicationName());
        given.erase("application_name");
        EXPECT_EQ(given, each.parameters);
    }
}

struct Refused {
    const char* text;
    const char* says; // a piece of the Portuguese reason
};

TEST_F(ServerAddressTest, RefusesWhatCannotNameACompanyWithTheReason)
{
    // Company names are refused here for a capital, a leading digit, emptiness, a semicolon, a ç,
    // the pg_ prefix or their length: the long one is a letter and four runs of ten digits, 41
    // characters.
    const Refused cases[] = {
        {"postgresql://ana:segredo@db/livros?empresa=acme", "~/.pgpass ou na variável de ambiente PGPASSWORD"},
        {"postgresql://db/livros?password=segredo&empresa=acme", "não pode conter a senha"},
        {"postgresql://db/livros?sslcert=c.crt&sslkey=c.key&sslpassword=segredo&empresa=acme",
         "não pode conter a senha"},
        {"postgresql://ana:segredo@db/livros?empresa=acme&sslmod=x", "não é um endereço válido"},
        {"postgresql://db/livros", "não diz a empresa"},
        {"postgresql://db/livros?empresa=acme&empresa=outra", "mais de uma vez"},
        {"postgresql://db/livros?empresa=Acme", "não serve"},
        {"postgresql://db/livros?empresa=1acme", "não serve"},
        {"postgresql://db/livros?empresa=", "não serve"},
        {"postgresql://db/livros?empresa=acme%3Bdrop%20schema", "não serve"},
        {"postgresql://db/livros?empresa=a1234567890123456789012345678901234567890", "não serve"},
        {"postgresql://db/livros?empresa=pg_acme", "“pg_”"},
        {"postgresql://db/livros?empresa=a%C3%A7o", "não serve"},
        {"postgresql://db/livros?empresa=acme&sslmod=require", "não é um endereço válido"},
        {"postgresql://db/li#vros?empresa=acme", "“#”"},
        {"/home/ana/empresa", "“postgresql://”"},
        {"mysql://db/livros?empresa=acme", "“postgresql://”"},
    };
    for (const Refused& each : cases) {
        SCOPED_TRACE(each.text);
        try {
            ParseServerAddress(QString::fromUtf8(each.text));
            ADD_FAILURE() << "accepted";
        } catch (const EServerError& error) {
            EXPECT_EQ(error.fault(), ServerFault::Address);
            EXPECT_TRUE(error.Message().contains(QString::fromUtf8(each.says))) << error.Message().toStdString();
            // Neither text may repeat the password, even when the address is refused for another
            // reason, as with sslmod=x next to ana:segredo.
            EXPECT_FALSE(error.Message().contains(QLatin1String("segredo")));
            EXPECT_FALSE(error.detail().contains(QLatin1String("segredo")));
        }
    }
    // 40 characters are enough.
    EXPECT_EQ(ParseServerAddress(QStringLiteral("postgresql://db/l?empresa=a234567890123456789012345678901234567890"))
                  .company.size(),
              40);
}

TEST_F(ServerAddressTest, TheServerAloneNeedsNoCompanyAndNamesEachOfItsCompanies)
{
    // Optional lets the address leave out empresa; without it the address would be refused with
    // "não diz a empresa".
    const ServerAddress server =
        ParseServerAddress(QStringLiteral("postgresql://db/livros?sslmode=require"), CompanyParameter::Optional);
    EXPECT_TRUE(server.company.isEmpty());
    EXPECT_EQ(ServerCompanyAddress(server, QStringLiteral("acme")),
              QStringLiteral("postgresql://db/livros?sslmode=require&empresa=acme"));
    // The old empresa is taken out and the new one goes last, so port=5433 moves to the front of
    // the query.
    const ServerAddress company = ParseServerAddress(QStringLiteral("postgresql://db/livros?empresa=acme&port=5433"));
    EXPECT_EQ(ServerCompanyAddress(company, QStringLiteral("outra")),
              QStringLiteral("postgresql://db/livros?port=5433&empresa=outra"));
    // The name is checked when an address is built as well as when one is parsed: the capital in
    // Outra is refused.
    EXPECT_THROW(ServerCompanyAddress(company, QStringLiteral("Outra")), EServerError);
}

TEST_F(ServerAddressTest, ATablePathIsTheAddressAndTheFileName)
{
    const ServerAddress address = ParseServerAddress(QStringLiteral("postgresql://db/livros?empresa=acme"));
    const QString path = ServerTablePath(address, QStringLiteral("Movtos.DB"));
    EXPECT_EQ(path, QStringLiteral("postgresql://db/livros?empresa=acme#Movtos.DB"));
    // The '#' marks where the address ends and the file name begins, so an address cannot contain
    // one itself.
    const auto split = SplitServerTablePath(path);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->first.company, QStringLiteral("acme"));
    EXPECT_EQ(split->second, QStringLiteral("Movtos.DB"));
    // A path that is not a server address gives an empty result, while a server address without
    // '#' and a file name is an error.
    EXPECT_FALSE(SplitServerTablePath(QStringLiteral("/home/ana/acme/Movtos.DB")));
    EXPECT_THROW(SplitServerTablePath(QStringLiteral("postgresql://db/livros?empresa=acme")), EServerError);
}

} // namespace
