#pragma once
// What goes wrong with the office server, as the engine and the commands
// meet it. Message() is a Portuguese sentence for the user; the server's or
// libpq's own text, in whatever language they speak, goes only into
// detail(), for a log or a "details" box. No text here ever holds a password.

#include "platform/errors/errors.h"

#include <QByteArray>
#include <QString>

enum class ServerFault {
    Address,     // the address text is not a usable company address
    Unreachable, // no server answered at the address
    Refused,     // the server answered and refused the login (password, role, TLS)
    Lost,        // a connection that worked is gone (network, server stopped or restarted)
    Query,       // the server refused a statement
    Conflict,    // a unique key or a concurrent transaction stood in the way, or the company is held
};

class EServerError : public Exception {
public:
    EServerError(ServerFault fault, const QString& message, const QString& detail = {},
                 const QByteArray& sqlState = {});
    ServerFault fault() const { return m_fault; }
    const QString& detail() const { return m_detail; }
    // The five-character SQLSTATE the server gave, empty when none.
    const QByteArray& sqlState() const { return m_sqlState; }

private:
    ServerFault m_fault;
    QString m_detail;
    QByteArray m_sqlState;
};
