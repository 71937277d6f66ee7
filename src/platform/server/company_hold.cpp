/*
 * Keeps a company reserved through a PostgreSQL advisory lock that lives on a connection of its
 * own. HoldServerCompany opens the connection, takes the lock and only then enters the hold in a
 * list for the whole process, guarded by a mutex. RetakeServerCompanyHold searches that list by
 * address and has the hold found there reconnect and lock again if its connection was lost. A
 * refused lock ends in refuseHeld, which looks up the holder to word the error.
 */
#include "platform/server/company_hold.h"

#include "platform/server/company_hold_key.h"
#include "platform/server/server_error.h"
#include "platform/server/server_statement.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <vector>

namespace {

// The holds of this program, for the engine's reconnection.
QMutex& holdsLock()
{
    static QMutex lock;
    return lock;
}

// Pointers are not owned: each hold belongs to the caller of HoldServerCompany and removes itself
// in its destructor. Use the list only with holdsLock taken.
std::vector<CompanyHold*>& holds()
{
    static std::vector<CompanyHold*> all;
    return all;
}

bool sameCompany(const ServerAddress& a, const ServerAddress& b)
{
    return a.company == b.company && a.parameters == b.parameters;
}

std::optional<QString> holderOn(ServerConnection& connection, const QString& company)
{
    const qint32 key = CompanyHoldKey(company);
    for (const auto& [held, holder] : CompanyHolders(connection))
        if (held == key)
            return holder;
    return std::nullopt;
}

[[noreturn]] void refuseHeld(ServerConnection& connection, const QString& company)
{
    const std::optional<QString> holder = holderOn(connection, company);
    // The holder may have let go between the failed attempt and this query, so there may be no
    // name to give.
    if (!holder)
        throw EServerError(ServerFault::Conflict,
                           QStringLiteral("A empresa %1 está em uso por outro programa. Feche esse programa e tente "
                                          "de novo.")
                               .arg(company));
    // Split at the last @, so a user name may contain one: "ana@casa@pc1" is user "ana@casa" on
    // computer "pc1".
    const qsizetype at = holder->lastIndexOf(QLatin1Char('@'));
    throw EServerError(ServerFault::Conflict,
                       QStringLiteral("A empresa %1 está em uso por livrocaixa (usuário %2 no computador %3). Feche "
                                      "esse programa e tente de novo.")
                           .arg(company, holder->left(at), holder->mid(at + 1)),
                       *holder);
}

} // namespace

std::unique_ptr<CompanyHold> HoldServerCompany(const ServerAddress& address,
                                               const ServerConnection::PasswordPrompt& prompt)
{
    std::unique_ptr<CompanyHold> hold(new CompanyHold(ServerConnection::open(address, prompt)));
    // Throws when the company is taken; the hold is then destroyed without having been listed, and
    // its connection goes with it.
    hold->take();
    QMutexLocker locked(&holdsLock());
    holds().push_back(hold.get());
    return hold;
}

CompanyHold::CompanyHold(std::unique_ptr<ServerConnection> connection) : m_connection(std::move(connection)) {}

CompanyHold::~CompanyHold()
{
    // Runs before the connection member is destroyed, so the hold leaves the list while its
    // connection still exists.
    QMutexLocker locked(&holdsLock());
    std::erase(holds(), this);
}

// Both the settings and the lock belong to the server session, so a new connection needs all of
// this again. Detection takes 60 s idle plus 3 probes 10 s apart, 90 s in all.
void CompanyHold::take()
{
    // A holder's machine that goes down without closing its connection is
    // found out by the server in about a minute and a half, not the
    // system's two hours, and the company let go. Nothing on a Unix socket.
    m_connection->exec("SET tcp_keepalives_idle = 60; SET tcp_keepalives_interval = 10; "
                       "SET tcp_keepalives_count = 3");
    // The try form answers at once instead of waiting for the holder. The lock is the session's,
    // not a transaction's, so it lasts until the connection ends.
    ServerStatement lock(*m_connection, "SELECT pg_catalog.pg_try_advisory_lock(?1::int4, ?2::int4)");
    lock.bindInt(1, kCompanyHoldClass);
    lock.bindInt(2, CompanyHoldKey(address().company));
    if (!lock.step() || lock.columnInt(0) != 1)
        refuseHeld(*m_connection, address().company);
}

bool CompanyHold::held()
{
    try {
        m_connection->exec("SELECT 1");
        return true;
    } catch (const EServerError& error) {
        // Only a lost connection counts as an answer; other faults go on to the caller.
        if (error.fault() != ServerFault::Lost)
            throw;
        return false;
    }
}

void CompanyHold::retake()
{
    if (held())
        return;
    m_connection->reconnect();
    take();
}

std::optional<QString> ServerCompanyHolder(const ServerAddress& address)
{
    std::unique_ptr<ServerConnection> connection = ServerConnection::open(address);
    return holderOn(*connection, address.company);
}

void RetakeServerCompanyHold(const ServerAddress& address)
{
    CompanyHold* found = nullptr;
    {
        QMutexLocker locked(&holdsLock());
        const auto hold = std::find_if(holds().begin(), holds().end(),
                                       [&](CompanyHold* each) { return sameCompany(each->address(), address); });
        if (hold != holds().end())
            found = *hold;
    }
    if (found)
        found->retake();
}
