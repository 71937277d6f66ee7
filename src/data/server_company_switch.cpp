#include "data/server_company_switch.h"

#include "platform/errors/errors.h"
#include "platform/server/server_address.h"
#include "platform/server/server_connection.h"
#include "platform/server/server_statement.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <memory>

namespace {

// The longest name a company may have (IsServerCompanyName).
constexpr int kCompanyNameLimit = 40;

bool schemaExists(ServerConnection& connection, const QString& schema)
{
    ServerStatement exists(connection, "SELECT 1 FROM pg_namespace WHERE nspname = ?1");
    exists.bindText(1, schema.toUtf8());
    return exists.step();
}

// The name of the company that keeps the tables replaced: the company's
// and the moment ("padaria_20240315_093000", a number after it when two
// restores share a second), within a company name's length, so that it
// opens, lists and backs up as any company does.
QString keptName(ServerConnection& connection, const QString& company)
{
    const QString moment = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? moment : QStringLiteral("%1_%2").arg(moment).arg(n);
        const QString name = company.left(kCompanyNameLimit - int(suffix.size()) - 1) + u'_' + suffix;
        if (!schemaExists(connection, name))
            return name;
    }
}

} // namespace

ServerCompanySwitch::ServerCompanySwitch(const QString& address) : m_address(address)
{
    const ServerAddress server = ParseServerAddress(address);
    const QByteArray digest = QCryptographicHash::hash(server.company.toUtf8(), QCryptographicHash::Sha256).toHex();
    m_loadingSchema = QStringLiteral("lc_restauro_") + QString::fromLatin1(digest.left(12));
    m_loading = ServerCompanyAddress(server, m_loadingSchema);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    connection->exec("DROP SCHEMA IF EXISTS " + connection->quotedIdentifier(m_loadingSchema) + " CASCADE");
}

ServerCompanySwitch::~ServerCompanySwitch()
{
    if (m_committed)
        return;
    try {
        const std::unique_ptr<ServerConnection> connection = ServerConnection::open(ParseServerAddress(m_address));
        connection->exec("DROP SCHEMA IF EXISTS " + connection->quotedIdentifier(m_loadingSchema) + " CASCADE");
    } catch (const Exception&) {
        // The server cannot be reached: the loading schema stays there
        // until the company's next restore takes it away.
    }
}

QString ServerCompanySwitch::Commit()
{
    const ServerAddress server = ParseServerAddress(m_address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    const bool existed = schemaExists(*connection, server.company);
    const QString kept = existed ? keptName(*connection, server.company) : QString();
    QByteArray sql = "BEGIN;";
    if (existed)
        sql += "ALTER SCHEMA " + connection->quotedIdentifier(server.company) + " RENAME TO "
               + connection->quotedIdentifier(kept) + ";";
    sql += "ALTER SCHEMA " + connection->quotedIdentifier(m_loadingSchema) + " RENAME TO "
           + connection->quotedIdentifier(server.company) + ";COMMIT;";
    connection->exec(sql);
    m_committed = true;
    return existed ? ServerCompanyAddress(server, kept) : QString();
}
