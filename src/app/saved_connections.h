#pragma once
// The companies on a server that the user named once, so that a clerk types
// "livrocaixa --conexao padaria" instead of the address. Kept by the user in
// the configuration folder (ConfigFilePath("conexoes.conf")), one a line:
//
//     padaria = postgresql://ana@servidor.escritorio/livros?empresa=padaria
//
// Blank lines and lines starting with '#' are comments. The address holds no
// password (one is refused as on the command line): the server's password
// comes from ~/.pgpass, PGPASSWORD, or a box that asks for it.

#include <QList>
#include <QString>

struct SavedConnection {
    QString name;    // as written before the '='
    QString address; // the company's place (data/company_place.h), not yet checked
};

// The connections in the file, in its order; none when there is no file.
QList<SavedConnection> SavedConnections();

// The address saved under `name`; "" when none is.
QString SavedConnectionAddress(const QString& name);

// ConfigFilePath("conexoes.conf").
QString SavedConnectionsFile();
