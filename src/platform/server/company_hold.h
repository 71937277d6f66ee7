#pragma once
// A company on a server is held by one program at a time, as a folder is:
// an advisory lock of the server on a key made from the company's name,
// taken on a connection kept for the hold alone. The server lets go of it
// when that connection goes, so a program that is killed or loses its
// network leaves no stale hold; the next program takes the company at once.
//
// Who holds it is read from the holder's connection: its application_name
// says "livrocaixa USER@HOST" (ServerApplicationName).

#include "platform/server/server_address.h"
#include "platform/server/server_connection.h"

#include <QString>
#include <memory>
#include <optional>

class CompanyHold {
public:
    ~CompanyHold(); // the lock goes with the connection
    CompanyHold(const CompanyHold&) = delete;
    CompanyHold& operator=(const CompanyHold&) = delete;

    const ServerAddress& address() const { return m_connection->address(); }
    // Whether the hold's connection is still there (one exchange with the
    // server): false once the server restarted or the network dropped.
    bool held();
    // After a lost connection: a new one, and the lock taken again.
    // EServerError(Conflict) naming the holder when another program took the
    // company meanwhile. Nothing to do while the hold stands.
    void retake();

private:
    friend std::unique_ptr<CompanyHold> HoldServerCompany(const ServerAddress&,
                                                          const ServerConnection::PasswordPrompt&);
    explicit CompanyHold(std::unique_ptr<ServerConnection> connection);
    void take();

    std::unique_ptr<ServerConnection> m_connection;
};

// The company of ADDRESS held for this program. Held by another:
// EServerError with fault() Conflict, a sentence naming the holder and
// detail() "usuário@máquina". A server that cannot be reached: the
// connection's EServerError.
std::unique_ptr<CompanyHold> HoldServerCompany(const ServerAddress& address,
                                               const ServerConnection::PasswordPrompt& prompt = {});
// Who holds the company: "usuário@máquina"; nothing when nobody does.
std::optional<QString> ServerCompanyHolder(const ServerAddress& address);
// For the engine's reconnection: this program's hold of ADDRESS's company,
// if it has one, retaken when its connection was lost (CompanyHold::retake).
void RetakeServerCompanyHold(const ServerAddress& address);
