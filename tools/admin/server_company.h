#pragma once
// A company's schema on a server as init sees it: whether the server has it
// at all (complete or not), and taking it away again when init fails before
// its four tables are made, so that no half-made company is left behind.

#include <QString>

// Whether the server has a schema by the company's name. Raises EServerError.
bool ServerCompanyExists(const QString& address);

// Drops the company's schema with whatever it holds. Raises EServerError.
void DropServerCompany(const QString& address);
