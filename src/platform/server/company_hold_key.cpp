/*
 * Turns a company's name into the second key of an advisory lock and reads from the server's views
 * which keys other sessions hold in the same database. The caller matches the two by hashing its
 * own names, since a key can't be turned back into a name.
 */
#include "platform/server/company_hold_key.h"

#include "platform/server/server_connection.h"
#include "platform/server/server_statement.h"

namespace {

// What ServerApplicationName puts before "USER@HOST".
const QByteArray kProgramPrefix = "livrocaixa ";

} // namespace

qint32 CompanyHoldKey(const QString& company)
{
    quint32 hash = 2166136261u;
    for (const char byte : company.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return qint32(hash);
}

std::vector<std::pair<qint32, QString>> CompanyHolders(ServerConnection& connection)
{
    // An advisory lock of two keys shows its keys as classid and objid
    // (as oids) and objsubid 2.
    ServerStatement holders(connection, "SELECT l.objid::int8, a.application_name FROM pg_catalog.pg_locks l "
                                        "JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid "
                                        "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 2 "
                                        "AND l.database = (SELECT oid FROM pg_catalog.pg_database "
                                        "WHERE datname = pg_catalog.current_database()) "
                                        "AND l.classid = ?1::int4::oid AND l.pid <> pg_catalog.pg_backend_pid()");
    holders.bindInt(1, kCompanyHoldClass);
    std::vector<std::pair<qint32, QString>> found;
    while (holders.step()) {
        QByteArray name = holders.columnText(1);
        if (name.startsWith(kProgramPrefix))
            name = name.mid(kProgramPrefix.size());
        // The oid column is unsigned while keys are signed: "a" hashes to 0xE40C292C, key
        // -468965076, which the view shows as 3826002220. Narrowing through quint32 gives back the
        // same negative key.
        found.emplace_back(qint32(quint32(holders.columnInt(0))), QString::fromUtf8(name));
    }
    return found;
}
