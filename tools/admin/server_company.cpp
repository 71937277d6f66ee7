#include "server_company.h"

#include "data/company_place.h"
#include "data/place_hold.h"
#include "platform/errors/errors.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_transfer.h"

#include "platform/server/server_address.h"
#include "platform/server/server_connection.h"
#include "platform/server/server_statement.h"

#include <QCryptographicHash>
#include <QDir>

bool ServerCompanyExists(const QString& address)
{
    const ServerAddress server = ParseServerAddress(address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    ServerStatement exists(*connection, "SELECT 1 FROM pg_namespace WHERE nspname = ?1");
    exists.bindText(1, server.company.toUtf8());
    return exists.step();
}

QString ServerScratchCompany(const QString& address)
{
    const ServerAddress server = ParseServerAddress(address);
    const QByteArray digest = QCryptographicHash::hash(server.company.toUtf8(), QCryptographicHash::Sha256).toHex();
    return ServerCompanyAddress(server, QStringLiteral("lc_novo_") + QString::fromLatin1(digest.left(12)));
}

void DropServerCompany(const QString& address)
{
    const ServerAddress server = ParseServerAddress(address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    connection->exec("DROP SCHEMA IF EXISTS " + connection->quotedIdentifier(server.company) + " CASCADE");
}

void RenameServerCompany(const QString& scratchAddress, const QString& address)
{
    const ServerAddress scratch = ParseServerAddress(scratchAddress);
    const ServerAddress server = ParseServerAddress(address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    connection->exec("ALTER SCHEMA " + connection->quotedIdentifier(scratch.company) + " RENAME TO "
                     + connection->quotedIdentifier(server.company));
}

void PlaceFolderTablesOnServer(const QString& folder, const QStringList& passwords, const QString& address)
{
    const QString scratch = ServerScratchCompany(address);
    DropServerCompany(scratch); // what a killed run left
    try {
        for (const QString& name : CompanyTableNames())
            CopyTableTo(QDir(folder).filePath(name), passwords, PlaceTablePath(scratch, name), QString());
        CommitPendingWrites();
        ReleaseIdleTableFiles(); // nothing of this run goes on using the scratch name
        RenameServerCompany(scratch, address);
    } catch (...) {
        try {
            DropServerCompany(scratch);
        } catch (const Exception&) {
            // The server went away as well: the first failure says why.
        }
        throw;
    }
}
