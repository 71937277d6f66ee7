/*
 * Reads a server address, separates the empresa parameter from those meant for libpq, and composes
 * and splits the texts that name a company or a table on a server. ParseServerAddress is the
 * centre: it takes the company out, lets libpq parse the rest, and returns the keyword/value pairs
 * with a TLS mode and an application name added where due. The other functions edit the address
 * text itself, and SplitServerTablePath hands its left part back to the parser. Bad input ends in
 * an EServerError of kind Address.
 */
#include "platform/server/server_address.h"

#include "platform/server/server_error.h"

#include <libpq-fe.h>

#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace {

const QString kCompanyKey = QStringLiteral("empresa");

[[noreturn]] void refuse(const QString& reason, const QString& detail = {})
{
    throw EServerError(ServerFault::Address, reason, detail);
}

// The URI split at its query: what comes before the '?' and its parameters.
struct UriParts {
    QString head;
    QStringList parameters; // "key=value", as written
};

// Parameters stay percent-encoded here, so an encoded "%26" inside a value isn't taken for a
// separator. Empty pieces, as in "a=1&&b=2", are dropped.
UriParts splitUri(const QString& text)
{
    const qsizetype query = text.indexOf(QLatin1Char('?'));
    if (query < 0)
        return {text, {}};
    return {text.left(query), text.mid(query + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts)};
}

QString decoded(const QString& part)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(part.toUtf8()));
}

// The key is decoded before it is compared, so "%65mpresa" counts as empresa too.
QString keyOf(const QString& parameter)
{
    return decoded(parameter.section(QLatin1Char('='), 0, 0));
}

// The '?' goes away with the last parameter, as when empresa was the sole one.
QString joined(const UriParts& parts)
{
    return parts.parameters.isEmpty() ? parts.head
                                      : parts.head + QLatin1Char('?') + parts.parameters.join(QLatin1Char('&'));
}

// The empresa values, taken out of PARTS.
QStringList takeCompanies(UriParts& parts)
{
    QStringList companies;
    for (auto parameter = parts.parameters.begin(); parameter != parts.parameters.end();) {
        if (keyOf(*parameter) == kCompanyKey) {
            // Section 1 to the end keeps any further '=' in the value; a bare "empresa" gives an
            // empty name, which checkCompany then refuses.
            companies << decoded(parameter->section(QLatin1Char('='), 1));
            // erase already answers the next element, so the iterator advances by hand in the
            // other branch alone.
            parameter = parts.parameters.erase(parameter);
        } else {
            ++parameter;
        }
    }
    return companies;
}

void checkCompany(const QString& company)
{
    // Tested ahead of the general rule, which refuses "pg_" names as well but would explain them
    // with the wrong sentence.
    if (company.startsWith(QLatin1String("pg_")))
        refuse(QStringLiteral("O nome da empresa “%1” não serve: nomes que começam por “pg_” são do próprio "
                              "servidor.")
                   .arg(company));
    if (!IsServerCompanyName(company))
        refuse(QStringLiteral("O nome da empresa “%1” não serve: use de 1 a 40 letras minúsculas sem acento, "
                              "algarismos ou sublinhados, começando por uma letra.")
                   .arg(company));
}

using Options = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;

QByteArray optionValue(const PQconninfoOption* options, const char* keyword)
{
    // libpq ends the array with an entry whose keyword is null. A parameter the address didn't
    // give has a null value and comes out empty, like an unknown keyword.
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (qstrcmp(option->keyword, keyword) == 0)
            return option->val ? QByteArray(option->val) : QByteArray();
    return {};
}

// Whether every host the connection may use is a Unix socket: no host at
// all (libpq's default socket, unless the environment names a host), or
// socket paths only.
bool onlyLocalSockets(const PQconninfoOption* options)
{
    QByteArray hostAddress = optionValue(options, "hostaddr");
    QByteArray hosts = optionValue(options, "host");
    // PQconninfoParse doesn't fill in the environment, but connecting does, so the variables have
    // to be looked up here. They count when the address gives neither host nor hostaddr.
    if (hostAddress.isEmpty() && hosts.isEmpty()) {
        hostAddress = qgetenv("PGHOSTADDR");
        hosts = qgetenv("PGHOST");
    }
    // hostaddr is a numeric network address, so its presence alone rules out sockets.
    if (!hostAddress.isEmpty())
        return false;
    // A single network host in the list is enough for false: "/run/postgresql,db1" isn't local. An
    // empty entry means the default socket, and '@' begins an abstract one.
    for (const QByteArray& host : hosts.split(','))
        if (!host.isEmpty() && !host.startsWith('/') && !host.startsWith('@'))
            return false;
    return true;
}

// A user name or a machine name as the server keeps an application name:
// printable ASCII only.
QByteArray printable(const QByteArray& text)
{
    QByteArray kept;
    for (const char c : text)
        if (c > ' ' && c < 127)
            kept += c;
    return kept;
}

} // namespace

bool IsServerCompanyName(const QString& name)
{
    static const QRegularExpression kName(QStringLiteral("^[a-z][a-z0-9_]{0,39}$"));
    return kName.match(name).hasMatch() && !name.startsWith(QLatin1String("pg_"));
}

bool LooksLikeServerAddress(const QString& text)
{
    return text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://"));
}

ServerAddress ParseServerAddress(const QString& text, CompanyParameter companyParameter)
{
    if (!LooksLikeServerAddress(text))
        refuse(QStringLiteral("O endereço do servidor deve começar por “postgresql://” ou “postgres://”."));
    // '#' parts address from table in a table path, so an address holding one would make
    // SplitServerTablePath ambiguous.
    if (text.contains(QLatin1Char('#')))
        refuse(QStringLiteral("O endereço do servidor não pode conter “#”."));

    UriParts parts = splitUri(text);
    // empresa has to leave the parameters before libpq sees them, because PQconninfoParse fails on
    // a keyword it doesn't know.
    const QStringList companies = takeCompanies(parts);
    if (companies.size() > 1)
        refuse(QStringLiteral("O endereço do servidor diz a empresa mais de uma vez."));
    ServerAddress address;
    address.text = text;
    if (!companies.isEmpty()) {
        checkCompany(companies.first());
        address.company = companies.first();
    } else if (companyParameter == CompanyParameter::Required) {
        refuse(QStringLiteral("O endereço do servidor não diz a empresa: acrescente “?empresa=NOME” "
                              "(ou “&empresa=NOME” depois de outros parâmetros)."));
    }

    char* failure = nullptr;
    Options options(PQconninfoParse(joined(parts).toUtf8().constData(), &failure), &PQconninfoFree);
    if (!options) {
        // libpq's words may quote a piece of the text: left out where that
        // piece could be a password.
        QString detail = failure ? QString::fromLocal8Bit(failure).trimmed() : QString();
        // The message was allocated by libpq and is released by it; detail already has its own
        // copy.
        PQfreemem(failure);
        if (parts.head.section(QLatin1Char('/'), 2, 2).contains(QLatin1Char(':'))
            || text.contains(QLatin1String("password"), Qt::CaseInsensitive))
            detail.clear();
        refuse(QStringLiteral("O endereço do servidor não é um endereço válido do PostgreSQL."), detail);
    }
    // The client key's password is as secret as the login's.
    if (!optionValue(options.get(), "password").isEmpty() || !optionValue(options.get(), "sslpassword").isEmpty())
        refuse(QStringLiteral("O endereço do servidor não pode conter a senha. Guarde a senha no arquivo "
                              "~/.pgpass ou na variável de ambiente PGPASSWORD."));

    address.local = onlyLocalSockets(options.get());
    bool sslModeGiven = false;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        // Unset keywords are left to libpq's own defaults. An application_name in the address is
        // dropped because other programs read the holder from ours, added below.
        if (!option->val || qstrcmp(option->keyword, "application_name") == 0)
            continue;
        sslModeGiven = sslModeGiven || qstrcmp(option->keyword, "sslmode") == 0;
        // The pairs are copies, as the option array is freed on return.
        address.parameters.emplace_back(option->keyword, option->val);
    }
    // An explicit pair here also overrides PGSSLMODE from the environment.
    if (!sslModeGiven && !address.local)
        address.parameters.emplace_back("sslmode", "verify-full");
    address.parameters.emplace_back("application_name", ServerApplicationName());
    return address;
}

QString ServerCompanyAddress(const ServerAddress& server, const QString& company)
{
    checkCompany(company);
    UriParts parts = splitUri(server.text);
    takeCompanies(parts);
    parts.parameters << kCompanyKey + QLatin1Char('=') + company;
    return joined(parts);
}

QString ServerTablePath(const ServerAddress& address, const QString& tableFileName)
{
    return address.text + QLatin1Char('#') + tableFileName;
}

std::optional<std::pair<ServerAddress, QString>> SplitServerTablePath(const QString& path)
{
    if (!LooksLikeServerAddress(path))
        return std::nullopt;
    // The last '#' splits the path; an earlier one stays in the address part and makes
    // ParseServerAddress refuse it. A path ending in '#' has no table name and is refused here.
    const qsizetype mark = path.lastIndexOf(QLatin1Char('#'));
    if (mark < 0 || mark == path.size() - 1)
        refuse(QStringLiteral("O caminho de uma tabela no servidor não diz a tabela (“#NOME” depois do endereço)."));
    return std::make_pair(ParseServerAddress(path.left(mark)), path.mid(mark + 1));
}

QByteArray ServerApplicationName()
{
    // The effective user's account name comes first; USER serves when the system has no entry for
    // that id.
    const passwd* own = getpwuid(geteuid());
    QByteArray user = printable(own ? QByteArray(own->pw_name) : qgetenv("USER"));
    if (user.isEmpty())
        user = "?";
    QByteArray host = printable(QSysInfo::machineHostName().toUtf8());
    if (host.isEmpty())
        host = "?";
    // The server keeps 63 bytes of it.
    return ("livrocaixa " + user + '@' + host).left(63);
}
