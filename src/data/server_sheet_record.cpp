/*
 * Reads and writes one number in a table of the company's schema, each call over a connection of
 * its own. Reading does not create the table; writing creates it when needed.
 */
#include "data/server_sheet_record.h"

#include "platform/server/server_address.h"
#include "platform/server/server_connection.h"
#include "platform/server/server_statement.h"

#include <memory>

namespace {

QByteArray recordTable(ServerConnection& connection, const ServerAddress& server)
{
    // A schema name cannot be a bound parameter, so it goes into the SQL text quoted as an
    // identifier.
    return connection.quotedIdentifier(server.company) + ".lc_sheet_record";
}

} // namespace

int ServerLastPrintedSheet(const QString& address)
{
    const ServerAddress server = ParseServerAddress(address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    // Selecting from a table that does not exist is an error in PostgreSQL, so the catalogue is
    // asked first and a company without the table gives 0.
    ServerStatement there(*connection,
                          "SELECT count(*) FROM pg_tables WHERE schemaname = ?1 AND tablename = 'lc_sheet_record'");
    there.bindText(1, server.company.toUtf8());
    if (!there.step() || there.columnInt(0) == 0)
        return 0;
    ServerStatement read(*connection, "SELECT last_sheet FROM " + recordTable(*connection, server) + " WHERE id = 1");
    return read.step() ? int(read.columnInt(0)) : 0;
}

void RecordServerLastPrintedSheet(const QString& address, int sheet)
{
    const ServerAddress server = ParseServerAddress(address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    const QByteArray table = recordTable(*connection, server);
    connection->exec("CREATE TABLE IF NOT EXISTS " + table
                     + "(id integer PRIMARY KEY CHECK (id = 1), last_sheet integer NOT NULL)");
    // The fixed id makes every later write an update: recording 12 and then 15 leaves one row with
    // 15. A lower number replaces a higher one too.
    ServerStatement write(*connection, "INSERT INTO " + table
                                           + "(id, last_sheet) VALUES (1, ?1)"
                                             " ON CONFLICT (id) DO UPDATE SET last_sheet = excluded.last_sheet");
    write.bindInt(1, sheet);
    write.run();
}
