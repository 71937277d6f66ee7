/*
 * Opens and remakes a libpq connection, runs statements, cursors and bulk copies on it, and turns
 * failures into EServerError through raise(). connect() tries the address's own parameters first
 * and asks for a password when the server wants one that libpq lacks. Cursor cleanup is deferred:
 * names gather in m_toClose and travel with a later exchange. m_mark ties those names to a
 * transaction, so code that may end one must advance the mark and empty the list together.
 */
#include "platform/server/server_connection.h"

#include "platform/server/server_error.h"

#include <libpq-fe.h>

#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace {

// A function's static is built at its first use, so the prompt can be set or read whatever the
// order in which globals are initialised.
QMutex& promptLock()
{
    static QMutex lock;
    return lock;
}

ServerConnection::PasswordPrompt& processPrompt()
{
    static ServerConnection::PasswordPrompt prompt;
    return prompt;
}

// Cursors closed at once in one exchange.
constexpr std::size_t kCloseBatch = 64;

QString libpqText(const char* text)
{
    return QString::fromLocal8Bit(text).trimmed();
}

QString parameter(const ServerAddress& address, const char* keyword)
{
    // A missing keyword gives an empty string, which place() uses to fall from host to hostaddr
    // and then to "local".
    for (const auto& [key, value] : address.parameters)
        if (key == keyword)
            return QString::fromUtf8(value);
    return {};
}

// Where the address leads, for a sentence: "servidor H, banco D".
QString place(const ServerAddress& address)
{
    QString host = parameter(address, "host");
    if (host.isEmpty())
        host = parameter(address, "hostaddr");
    if (host.isEmpty())
        host = QStringLiteral("local");
    const QString database = parameter(address, "dbname");
    return database.isEmpty() ? QStringLiteral("“%1”").arg(host)
                              : QStringLiteral("“%1” (banco “%2”)").arg(host, database);
}

// A password's bytes overwritten before the buffer goes.
void wipe(QByteArray& secret)
{
    secret.fill('\0');
    secret.clear();
}

// Complements lost(): the server may announce the end in an error's state while libpq's status
// still reads as connected.
bool isLostState(const QByteArray& state)
{
    // Connection exceptions; the administrator's shutdown, a crash's, a
    // server that cannot take connections now.
    return state.startsWith("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

} // namespace

void SetServerPasswordPrompt(ServerConnection::PasswordPrompt prompt)
{
    QMutexLocker locked(&promptLock());
    processPrompt() = std::move(prompt);
}

std::unique_ptr<ServerConnection> ServerConnection::open(const ServerAddress& address, const PasswordPrompt& prompt)
{
    // The constructor is private, which rules out make_unique. If connect() throws, the unique_ptr
    // destroys the object, and PQfinish accepts its null m_conn.
    std::unique_ptr<ServerConnection> connection(new ServerConnection(address, prompt));
    connection->connect();
    return connection;
}

ServerConnection::ServerConnection(const ServerAddress& address, const PasswordPrompt& prompt)
    : m_address(address), m_prompt(prompt)
{}

ServerConnection::~ServerConnection()
{
    PQfinish(m_conn);
}

void ServerConnection::connect()
{
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [key, value] : m_address.parameters) {
        // These pointers lead into m_address's own bytes, which stay put for the whole call.
        keywords.push_back(key.constData());
        values.push_back(value.constData());
    }
    // The program reads and writes UTF-8 whatever the server keeps.
    keywords.push_back("client_encoding");
    values.push_back("UTF8");

    QByteArray password;
    // Runs twice at most: the second round comes after a prompt's answer, and from there each path
    // returns or throws.
    for (;;) {
        // The password goes into copies, so the base lists stay without it for the next round and
        // for the ping.
        std::vector<const char*> withPassword = keywords;
        std::vector<const char*> passwordValues = values;
        if (!password.isNull()) {
            withPassword.push_back("password");
            passwordValues.push_back(password.constData());
        }
        withPassword.push_back(nullptr);
        passwordValues.push_back(nullptr);
        PGconn* conn = PQconnectdbParams(withPassword.data(), passwordValues.data(), 0);
        // Noted before wipe(), which leaves the array null; a null password is this loop's sign
        // that none was given.
        const bool asked = !password.isNull();
        wipe(password);
        if (conn && PQstatus(conn) == CONNECTION_OK) {
            // The server's notices (a table not there to drop...) are not
            // the user's business, and not standard error's.
            PQsetNoticeProcessor(
                conn, [](void*, const char*) {}, nullptr);
            // The old connection goes once the new one works, so a failed reconnect() leaves
            // m_conn as it was.
            PQfinish(m_conn);
            m_conn = conn;
            // Cursors of the old connection carry the old mark, so a late closeCursorLater for
            // them does nothing here.
            ++m_mark;
            m_toClose.clear();
            // Dates as the statements read them, whatever the server's default.
            exec("SET DateStyle = ISO, YMD");
            return;
        }
        // The message, the flags and the user name are read now because PQfinish frees what they
        // come from.
        const QString detail = conn ? libpqText(PQerrorMessage(conn)) : QString();
        const bool needsPassword = conn && PQconnectionNeedsPassword(conn);
        const bool usedPassword = conn && PQconnectionUsedPassword(conn);
        const QString user = conn ? QString::fromUtf8(PQuser(conn)) : QString();
        PQfinish(conn);

        if (needsPassword && !asked) {
            PasswordPrompt prompt = m_prompt;
            if (!prompt) {
                // The prompt is copied under the lock and called after its release, so a user slow
                // to answer doesn't block other threads.
                QMutexLocker locked(&promptLock());
                prompt = processPrompt();
            }
            if (prompt) {
                std::optional<QByteArray> given =
                    prompt(QStringLiteral("Senha do usuário “%1” no servidor %2:").arg(user, place(m_address)));
                if (!given)
                    throw EServerError(
                        ServerFault::Refused,
                        QStringLiteral("A conexão com o servidor %1 foi cancelada: a senha não foi dada.")
                            .arg(place(m_address)));
                password = std::move(*given);
                // An empty answer must still differ from none: without this a null array would
                // look like the first round, and the user would be asked again.
                if (password.isNull())
                    password = QByteArray("");
                given->fill('\0');
                continue;
            }
            throw EServerError(ServerFault::Refused,
                               QStringLiteral("O servidor %1 pede a senha do usuário “%2”. Guarde-a no arquivo "
                                              "~/.pgpass ou na variável de ambiente PGPASSWORD.")
                                   .arg(place(m_address), user),
                               detail);
        }
        // Covers a wrong password, whether typed or found by libpq, and an empty answer, after
        // which libpq still reports that one is needed.
        if (usedPassword || needsPassword)
            throw EServerError(
                ServerFault::Refused,
                QStringLiteral("O servidor %1 recusou o usuário “%2” ou a senha.").arg(place(m_address), user), detail);
        // Whether a server answered there tells a refusal (the database,
        // the role, the rules for this machine) from no server at all.
        std::vector<const char*> pingKeywords = keywords;
        std::vector<const char*> pingValues = values;
        pingKeywords.push_back(nullptr);
        pingValues.push_back(nullptr);
        // A ping needs no valid login, so OK means the server takes connections and the refusal
        // concerned this one.
        if (PQpingParams(pingKeywords.data(), pingValues.data(), 0) == PQPING_OK)
            throw EServerError(ServerFault::Refused,
                               QStringLiteral("O servidor %1 recusou a conexão: confira o usuário, o banco e as "
                                              "regras de acesso do servidor.")
                                   .arg(place(m_address)),
                               detail);
        throw EServerError(ServerFault::Unreachable,
                           QStringLiteral("Não foi possível conectar ao servidor %1: ele não respondeu ou a conexão "
                                          "segura (TLS) não pôde ser feita.")
                               .arg(place(m_address)),
                           detail);
    }
}

void ServerConnection::reconnect()
{
    connect();
}

bool ServerConnection::lost() const
{
    // PQstatus sends nothing; a broken network shows here after an exchange has failed.
    return !m_conn || PQstatus(m_conn) == CONNECTION_BAD;
}

bool ServerConnection::inTransaction() const
{
    // With no connection or a broken one libpq answers "unknown", which counts as outside a
    // transaction.
    const PGTransactionStatusType status = PQtransactionStatus(m_conn);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

QByteArray ServerConnection::quotedIdentifier(const QString& name)
{
    const QByteArray text = name.toUtf8();
    char* quoted = PQescapeIdentifier(m_conn, text.constData(), size_t(text.size()));
    if (!quoted)
        raise(nullptr);
    // Copied before libpq's buffer is freed. The quotes are part of the result: a"b becomes
    // "a""b".
    QByteArray result(quoted);
    PQfreemem(quoted);
    return result;
}

// Takes ownership of RESULT: its state and message are copied, then it is cleared before the
// throw, so callers must not touch it afterwards.
void ServerConnection::raise(PGresult* result)
{
    const QByteArray state = result ? QByteArray(PQresultErrorField(result, PG_DIAG_SQLSTATE)) : QByteArray();
    const QString detail = result ? libpqText(PQresultErrorMessage(result)) : libpqText(PQerrorMessage(m_conn));
    PQclear(result);
    // Comes before the other states, since a lost connection matters more to the caller than the
    // statement's own error.
    if (lost() || isLostState(state)) {
        // Whatever was open on it went with it.
        ++m_mark;
        m_toClose.clear();
        throw EServerError(ServerFault::Lost,
                           QStringLiteral("A conexão com o servidor %1 caiu (a rede falhou ou o servidor foi "
                                          "parado ou reiniciado).")
                               .arg(place(m_address)),
                           detail, state);
    }
    if (state == "23505")
        throw EServerError(ServerFault::Conflict,
                           QStringLiteral("O servidor recusou a gravação: já existe um registro com a mesma chave."),
                           detail, state);
    if (state == "40001" || state == "40P01")
        throw EServerError(ServerFault::Conflict,
                           QStringLiteral("O servidor recusou a operação porque outro programa mexia nos mesmos "
                                          "dados ao mesmo tempo. Tente de novo."),
                           detail, state);
    throw EServerError(ServerFault::Query, QStringLiteral("O servidor recusou a operação pedida."), detail, state);
}

void ServerConnection::exec(const QByteArray& sql)
{
    // Any of these may end a transaction.
    ++m_mark;
    m_toClose.clear();
    PGresult* result = PQexec(m_conn, sql.constData());
    // A null result from PQexec reads as a fatal error, so raise() gets null and uses the
    // connection's message.
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        raise(result);
    PQclear(result);
}

// The caller owns the returned result and must clear it. Waiting CLOSEs go first, while their
// transaction is still there.
PGresult* ServerConnection::execParams(const QByteArray& sql, int count, const char* const* params)
{
    closePendingCursors();
    PGresult* result = PQexecParams(m_conn, sql.constData(), count, nullptr, params, nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        raise(result);
    // A statement of its own that began or ended a transaction block, or
    // rolled back to a savepoint, changes which cursors live.
    if (PQtransactionStatus(m_conn) != PQTRANS_INTRANS || !qstrcmp(PQcmdStatus(result), "COMMIT")
        || !qstrcmp(PQcmdStatus(result), "ROLLBACK") || !qstrcmp(PQcmdStatus(result), "BEGIN")
        || !qstrcmp(PQcmdStatus(result), "START TRANSACTION")) {
        ++m_mark;
        m_toClose.clear();
    }
    return result;
}

PGresult* ServerConnection::openCursor(const QByteArray& declareSql, int count, const char* const* params,
                                       const QByteArray& fetchSql)
{
    std::vector<QByteArray> closes;
    // In a failed transaction a CLOSE would be refused, and outside one the cursors are already
    // gone; in both cases the names are just forgotten.
    if (PQtransactionStatus(m_conn) == PQTRANS_INTRANS)
        for (const QByteArray& name : m_toClose)
            closes.push_back("CLOSE " + name);
    m_toClose.clear();
    if (PQenterPipelineMode(m_conn) != 1)
        raise(nullptr);
    bool sent = true;
    // The && chain stops sending at the first failure; the reading loop is then skipped and
    // raise() reports the connection's error.
    for (const QByteArray& close : closes)
        sent = sent && PQsendQueryParams(m_conn, close.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    sent = sent && PQsendQueryParams(m_conn, declareSql.constData(), count, nullptr, params, nullptr, nullptr, 0) == 1;
    sent = sent && PQsendQueryParams(m_conn, fetchSql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    sent = sent && PQpipelineSync(m_conn) == 1;

    // Each statement's result is followed by a null one; the sync's ends
    // the exchange. The fetch is the last statement.
    const std::size_t fetchIndex = closes.size() + 1;
    std::size_t index = 0;
    int nulls = 0;
    PGresult* failed = nullptr;
    PGresult* fetched = nullptr;
    while (sent) {
        PGresult* result = PQgetResult(m_conn);
        if (!result) {
            // A null ends one statement's results, so index moves on to the next statement.
            ++index;
            // Two in a row only when the connection broke; more than the
            // statements sent, never.
            if ((++nulls > 1 && lost()) || nulls > int(fetchIndex) + 2)
                break;
            continue;
        }
        nulls = 0;
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            break;
        }
        // The first error is kept as the cause. Statements after it come back as aborted, not
        // fatal, and are cleared below.
        if (status == PGRES_FATAL_ERROR && !failed)
            failed = result;
        else if (index == fetchIndex && status == PGRES_TUPLES_OK)
            fetched = result;
        else
            PQclear(result);
    }
    PQexitPipelineMode(m_conn);
    if (failed || !fetched) {
        // After an error the chunk is of no use; PQclear accepts null when there was none.
        PQclear(fetched);
        raise(failed);
    }
    return fetched;
}

void ServerConnection::copyIn(const QByteArray& copySql, const std::function<bool(QByteArray& chunk)>& next)
{
    // Has to precede the COPY: once that starts, the connection takes no other command until it
    // ends.
    closePendingCursors();
    PGresult* started = PQexec(m_conn, copySql.constData());
    if (PQresultStatus(started) != PGRES_COPY_IN)
        raise(started);
    PQclear(started);
    QByteArray chunk;
    try {
        while (next(chunk)) {
            if (!chunk.isEmpty() && PQputCopyData(m_conn, chunk.constData(), int(chunk.size())) != 1)
                raise(nullptr);
            // NEXT gets an empty chunk each time. One it leaves empty while answering true sends
            // nothing and the copy goes on.
            chunk.clear();
        }
    } catch (...) {
        // A message instead of null makes the server fail the COPY, so no rows stay. The results
        // are then read to the end, or the connection couldn't take another command, and the first
        // exception goes on to the caller.
        PQputCopyEnd(m_conn, "interrompido");
        while (PGresult* result = PQgetResult(m_conn))
            PQclear(result);
        throw;
    }
    if (PQputCopyEnd(m_conn, nullptr) != 1)
        raise(nullptr);
    PGresult* failed = nullptr;
    // The COPY's real outcome, such as a duplicate key, arrives here after the data; reading until
    // null also frees the connection for the next command.
    while (PGresult* result = PQgetResult(m_conn)) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK && !failed)
            failed = result;
        else
            PQclear(result);
    }
    if (failed || lost())
        raise(failed);
}

QByteArray ServerConnection::newCursorName()
{
    // The counter isn't reset by a reconnection, so names aren't reused there either: lc_cursor_1,
    // lc_cursor_2 and so on.
    return "lc_cursor_" + QByteArray::number(++m_cursors);
}

void ServerConnection::closeCursorLater(const QByteArray& name, quint64 mark)
{
    // A name from another mark may no longer exist, and closing it would be an error that spoils
    // the current transaction.
    if (mark != m_mark || lost())
        return;
    m_toClose.push_back(name);
    // The 64th name sends the batch at once, so this call can itself throw.
    if (m_toClose.size() >= kCloseBatch)
        closePendingCursors();
}

void ServerConnection::closePendingCursors()
{
    if (m_toClose.empty())
        return;
    if (PQtransactionStatus(m_conn) != PQTRANS_INTRANS) {
        m_toClose.clear();
        return;
    }
    QByteArray sql;
    for (const QByteArray& name : m_toClose)
        sql += "CLOSE " + name + ';';
    // Emptied before sending, so a CLOSE that fails isn't tried again by the next statement.
    m_toClose.clear();
    // The CLOSEs go as one text. PQexec answers the last result and the server stops at the first
    // error, so checking that one result covers the batch.
    PGresult* result = PQexec(m_conn, sql.constData());
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        raise(result);
    PQclear(result);
}
