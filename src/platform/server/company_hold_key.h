#pragma once
// The advisory lock that holds a company: the server's two-key form, the
// first key the program's own class of locks, the second made from the
// company's name (FNV-1a), within the connection's database. Who holds which
// is read from the server's lock and activity views.

#include <QString>
#include <utility>
#include <vector>

class ServerConnection;

// "LCRH": the class of the program's company holds among advisory locks.
constexpr qint32 kCompanyHoldClass = 0x4C435248;

qint32 CompanyHoldKey(const QString& company);

// The company holds of the connection's database other than its own: the
// second key and who holds it, "usuário@máquina".
std::vector<std::pair<qint32, QString>> CompanyHolders(ServerConnection& connection);
