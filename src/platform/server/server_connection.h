#pragma once
// One connection to the office server, used by one thread at a time.
//
// Its parameters are the address's keyword/value pairs, given to libpq as
// such. The password, when the server wants one, comes from libpq's own
// sources (~/.pgpass, PGPASSWORD) or else from the prompt, asked once; it is
// never logged, shown or kept by this class after the connection is made,
// so a reconnection asks again where libpq has none of its own.
//
// Every failure is an EServerError: a Portuguese sentence, the fault's kind,
// libpq's or the server's own words in detail() only.

#include "platform/server/server_address.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

class ServerConnection {
public:
    // Asked for the password with a Portuguese question; nothing when the
    // user gives up. Without echo (a password box, the terminal without echo).
    using PasswordPrompt = std::function<std::optional<QByteArray>(const QString& question)>;

    // Connects; without a prompt of its own, the process's (SetServerPasswordPrompt).
    static std::unique_ptr<ServerConnection> open(const ServerAddress& address, const PasswordPrompt& prompt = {});
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    const ServerAddress& address() const { return m_address; }
    PGconn* handle() { return m_conn; }

    // Statements without parameters and without rows, several separated
    // by ';' (the simple protocol): BEGIN, COMMIT, CREATE ...
    void exec(const QByteArray& sql);
    // Inside a transaction block (also one a failed statement has spoiled).
    bool inTransaction() const;
    // COPY ... FROM STDIN: NEXT fills the chunk of data to send and answers
    // false when there is no more. An exception of NEXT ends the copy undone.
    void copyIn(const QByteArray& copySql, const std::function<bool(QByteArray& chunk)>& next);
    // NAME as an SQL identifier, quoted by libpq (a schema, a table).
    QByteArray quotedIdentifier(const QString& name);
    // Whether the connection is known to be gone (the last exchange failed so).
    bool lost() const;
    // A new connection to the same address in place of this one; what the
    // old one had open (its transaction, its cursors) is gone.
    void reconnect();

    // For the statements of this connection: a statement's result checked,
    // failures raised. PARAMS are texts or null; their types the server's guess.
    PGresult* execParams(const QByteArray& sql, int count, const char* const* params);
    // DECLARE a cursor and FETCH its first chunk, with the cursors waiting
    // to be closed, in one exchange (libpq's pipeline): the chunk's result.
    PGresult* openCursor(const QByteArray& declareSql, int count, const char* const* params,
                         const QByteArray& fetchSql);
    // Changes whenever a transaction may have ended or the connection was
    // remade: a cursor opened under another mark is gone.
    quint64 transactionMark() const { return m_mark; }
    // A cursor name not used before on this connection.
    QByteArray newCursorName();
    // A cursor of mark MARK no more needed: closed with the next ones, in one
    // exchange, while its transaction lasts.
    void closeCursorLater(const QByteArray& name, quint64 mark);
    // Raises the EServerError that RESULT (null: the connection's own) says.
    [[noreturn]] void raise(PGresult* result);

private:
    ServerConnection(const ServerAddress& address, const PasswordPrompt& prompt);
    void connect();
    void closePendingCursors();

    ServerAddress m_address;
    PasswordPrompt m_prompt;
    PGconn* m_conn = nullptr;
    quint64 m_mark = 0;
    quint64 m_cursors = 0;
    std::vector<QByteArray> m_toClose; // cursors of m_mark to close
};

// The prompt every connection without one of its own asks: the program's
// password box, the admin tool's terminal. Set once at start.
void SetServerPasswordPrompt(ServerConnection::PasswordPrompt prompt);
