#pragma once
// The address of a company on an office server: a PostgreSQL connection
// URI with the company's name as one more parameter,
//   postgresql://[user@]host[:port]/database?empresa=NOME[&other libpq parameters]
// (postgres:// too). The text is the company's name everywhere (a table's
// database, the command line, the recent companies), so it never holds a
// password: libpq finds that in ~/.pgpass or PGPASSWORD, or the program asks.
//
// What goes to libpq is the URI's own parameters as keyword/value pairs,
// never the text spliced into another string, with two of ours:
// sslmode=verify-full unless the address chooses a mode or names only local
// sockets (TLS is for the network), and application_name naming the OS
// user and the machine, through which another program on the same company
// learns who holds it.

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct ServerAddress {
    QString text;    // as given: what the user sees and the program stores
    QString company; // the empresa parameter, checked: the company's schema; empty when not asked for
    std::vector<std::pair<QByteArray, QByteArray>> parameters; // libpq keywords and values
    bool local = false;                                        // only Unix sockets: no TLS asked for
};

// Whether the text is meant as a server address (its scheme), whatever else
// it holds: a folder's path never starts so.
bool LooksLikeServerAddress(const QString& text);

enum class CompanyParameter {
    Required, // a company's address: without empresa it is refused
    Optional, // the server alone (the list of its companies)
};
// The address read and checked; EServerError(Address) with the reason in
// Portuguese. The messages never repeat the text, which might hold a password.
ServerAddress ParseServerAddress(const QString& text, CompanyParameter company = CompanyParameter::Required);

// Whether NAME may name a company: 1 to 40 lower-case letters without
// accents, digits or underscores, starting with a letter, and not "pg_..."
// (the server's own schemas).
bool IsServerCompanyName(const QString& name);

// The address text of another company on the same server: SERVER's text
// with its empresa parameter set to COMPANY (added when it had none).
QString ServerCompanyAddress(const ServerAddress& server, const QString& company);

// A table of a company on a server is named by the address and the table's
// file name after a '#' ("<address>#Movtos.DB"), the '#' that no address holds.
QString ServerTablePath(const ServerAddress& address, const QString& tableFileName);
// The address and file name of such a path; nothing for a path that is not
// a server's (a file's path). EServerError when it is a server's but wrong.
std::optional<std::pair<ServerAddress, QString>> SplitServerTablePath(const QString& path);

// What libpq is told is the program: "livrocaixa USER@HOST".
QByteArray ServerApplicationName();
