/*
 * Creates, checks and drops a company's schema on the server. ReadyNewServerCompany looks at what
 * the schema holds and either returns, refuses or drops it; PlaceFolderTablesOnServer then copies
 * the tables in, and drops the schema if a copy fails. Each look or drop here opens a connection
 * of its own, so nothing but the caller's hold joins the steps together.
 */
#include "server_company.h"

#include "data/company_place.h"
#include "data/place_hold.h"
#include "platform/errors/errors.h"
#include "platform/server/server_address.h"
#include "platform/server/server_connection.h"
#include "platform/server/server_statement.h"
#include "platform/table/table_transfer.h"

#include <QDir>

#include <cstdio>

namespace {

// The company's tables the schema has, whether any of them holds a row,
// and whether the table engine began it (its lc_tables is there).
struct SchemaContents {
    bool exists = false;
    bool engines = false;
    QStringList tables;
    bool rows = false;
};

SchemaContents contentsOf(const ServerAddress& server)
{
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    SchemaContents contents;
    ServerStatement schema(*connection, "SELECT 1 FROM pg_namespace WHERE nspname = ?1");
    schema.bindText(1, server.company.toUtf8());
    contents.exists = schema.step();
    // Without the schema the other fields keep their defaults, and no table is looked for.
    if (!contents.exists)
        return contents;
    const auto has = [&](const QString& name) {
        ServerStatement table(*connection, "SELECT 1 FROM pg_tables WHERE schemaname = ?1 AND tablename = ?2");
        table.bindText(1, server.company.toUtf8());
        table.bindText(2, name.toUtf8());
        return table.step();
    };
    contents.engines = has(QStringLiteral("lc_tables"));
    for (const QString& name : CompanyTableNames()) {
        if (!has(name))
            continue;
        contents.tables << name;
        // A table name cannot be a bound parameter, so schema and table go in as quoted
        // identifiers; LIMIT 1 is enough to tell whether there is a row.
        ServerStatement row(*connection, "SELECT 1 FROM " + connection->quotedIdentifier(server.company) + "."
                                             + connection->quotedIdentifier(name) + " LIMIT 1");
        // Once one table has shown a row, the short circuit leaves the later queries unrun.
        contents.rows = contents.rows || row.step();
    }
    return contents;
}

} // namespace

void ReadyNewServerCompany(const QString& address)
{
    const ServerAddress server = ParseServerAddress(address);
    const SchemaContents contents = contentsOf(server);
    if (!contents.exists)
        return;
    // The full set of tables counts as a company even when all are empty, so this comes before the
    // test for leftovers.
    if (contents.tables.size() == CompanyTableNames().size())
        throw Exception(QStringLiteral("o servidor já tem a empresa %1; nada foi alterado.").arg(ShownPlace(address)));
    // Only a schema with lc_tables and no row in the company's tables gets past here: two empty
    // tables of the four are dropped below, while one row in either is refused.
    if (contents.rows || !contents.engines)
        throw Exception(
            QStringLiteral("o servidor tem um esquema \"%1\" que não é uma empresa do Livro Caixa (%2); "
                           "nada foi alterado. Escolha outro nome de empresa.")
                .arg(server.company,
                     contents.tables.isEmpty()
                         ? QStringLiteral("sem as tabelas dela")
                         : QStringLiteral("com dados em %1").arg(contents.tables.join(QStringLiteral(", ")))));
    std::fprintf(stderr, "Aviso: %s\n",
                 QStringLiteral("o esquema \"%1\" tinha só parte das tabelas, vazias, de uma criação interrompida; "
                                "foi apagado e a empresa é criada de novo.")
                     .arg(server.company)
                     .toLocal8Bit()
                     .constData());
    DropServerCompany(address);
}

void DropServerCompany(const QString& address)
{
    const ServerAddress server = ParseServerAddress(address);
    const std::unique_ptr<ServerConnection> connection = ServerConnection::open(server);
    // CASCADE takes the tables along with the schema; IF EXISTS makes a missing schema no error,
    // so this can run after a copy that failed early.
    connection->exec("DROP SCHEMA IF EXISTS " + connection->quotedIdentifier(server.company) + " CASCADE");
}

void PlaceFolderTablesOnServer(const QString& folder, const QStringList& passwords, const QString& address)
{
    try {
        for (const QString& name : CompanyTableNames())
            CopyTableTo(QDir(folder).filePath(name), passwords, PlaceTablePath(address, name), QString());
    } catch (...) {
        // A failed drop is caught in here so that the throw below still passes on the copy's own
        // exception.
        try {
            DropServerCompany(address);
        } catch (const Exception&) {
            // The server went away as well: the first failure says why.
        }
        throw;
    }
}
