#pragma once
// A company's schema on a server as init makes it: built whole under a
// scratch name of its own, then renamed to the company's in one step, so
// that a failure or a kill never leaves a company with part of its tables.
// The scratch name is the same for a company every time ("lc_novo_" and a
// digest of the name): the next init of the company, under its hold, drops
// what a killed one left.

#include <QString>
#include <QStringList>

// Whether the server has a schema by the company's name. Raises EServerError.
bool ServerCompanyExists(const QString& address);

// The address of the company's scratch schema.
QString ServerScratchCompany(const QString& address);

// Drops the company's schema with whatever it holds (none: nothing done).
// Raises EServerError.
void DropServerCompany(const QString& address);

// Gives the scratch schema the company's name. Raises EServerError.
void RenameServerCompany(const QString& scratchAddress, const QString& address);

// Makes the company on the server from the four table files in `folder`
// (keyed with `passwords`): each table copied with its rows, numbers and
// extra tables into the scratch schema, which then takes the company's name;
// a failure takes the scratch schema away. The caller holds the company and
// has seen that the server does not have it yet. Raises Exception.
void PlaceFolderTablesOnServer(const QString& folder, const QStringList& passwords, const QString& address);
