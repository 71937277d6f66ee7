/*
 * Lists the schemas that contain all the requested tables and have a usable company name, then
 * marks those whose hold key appears among the locks of other sessions. Both queries run on one
 * connection opened for the call.
 */
#include "platform/server/server_companies.h"

#include "platform/server/company_hold_key.h"
#include "platform/server/server_connection.h"
#include "platform/server/server_statement.h"

namespace {

// TEXTS as the text of an SQL array value, each element quoted.
QByteArray arrayText(const QStringList& texts)
{
    QByteArray array = "{";
    for (const QString& text : texts) {
        QByteArray element = text.toUtf8();
        // Backslashes are doubled first; the other way round, those added before quotes would be
        // doubled too.
        element.replace('\\', "\\\\").replace('"', "\\\"");
        if (array.size() > 1)
            array += ',';
        array += '"' + element + '"';
    }
    return array + '}';
}

} // namespace

std::vector<ServerCompany> ListServerCompanies(const ServerAddress& anyOnTheServer, const QStringList& tableNames)
{
    std::unique_ptr<ServerConnection> connection = ServerConnection::open(anyOnTheServer);
    // A table name occurs once per schema, so with 2 names a schema having one counts 1 and is
    // left out. A name repeated in tableNames would make the count unreachable.
    ServerStatement schemas(*connection, "SELECT t.schemaname FROM pg_catalog.pg_tables t "
                                         "WHERE t.tablename = ANY (?1::text[]) "
                                         "GROUP BY t.schemaname HAVING count(*) = ?2 ORDER BY t.schemaname");
    schemas.bindText(1, arrayText(tableNames));
    schemas.bindInt(2, tableNames.size());
    std::vector<ServerCompany> companies;
    while (schemas.step()) {
        const QString name = QString::fromUtf8(schemas.columnText(0));
        if (IsServerCompanyName(name))
            companies.push_back({name, std::nullopt});
    }
    const std::vector<std::pair<qint32, QString>> holders = CompanyHolders(*connection);
    for (ServerCompany& company : companies)
        for (const auto& [key, holder] : holders)
            if (key == CompanyHoldKey(company.name))
                company.heldBy = holder;
    return companies;
}
