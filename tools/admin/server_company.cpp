#include "server_company.h"

#include "platform/server/server_address.h"
#include "platform/server/server_connection.h"
#include "platform/server/server_statement.h"

bool ServerCompanyExists(const QString& address)
{
    const ServerAddress server = ParseServerAddress(address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    ServerStatement exists(*connection, "SELECT 1 FROM pg_namespace WHERE nspname = ?1");
    exists.bindText(1, server.company.toUtf8());
    return exists.step();
}

void DropServerCompany(const QString& address)
{
    const ServerAddress server = ParseServerAddress(address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    // The name passed the address's rules (lower-case letters, digits and
    // underscores only), and is quoted all the same.
    connection->exec("DROP SCHEMA IF EXISTS \"" + server.company.toUtf8() + "\" CASCADE");
}
