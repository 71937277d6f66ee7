#pragma once
// The companies on a server: the schemas of its database that hold every
// table of a company, each with the program holding it, if any.

#include "platform/server/server_address.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ServerCompany {
    QString name;                  // the schema, the address's empresa
    std::optional<QString> heldBy; // "usuário@máquina"
};

// TABLENAMES are the company's tables as the server names them. The address
// needs no empresa; the companies come sorted by name.
std::vector<ServerCompany> ListServerCompanies(const ServerAddress& anyOnTheServer, const QStringList& tableNames);
