#pragma once
// A company's schema on a server as init and import-paradox make it. The
// four tables are made under the company's hold (no program opens the
// company meanwhile) and the schema is dropped again if making them fails.
// A run killed half way leaves a schema with some of the tables: the next
// run finds such a schema, begun by the table engine and whose tables hold
// no row, the rest of an interrupted init, and drops it first; any other
// schema of that name is refused, never touched.

#include <QString>
#include <QStringList>

// Readies the server for a new company at `address` (the caller holds it):
// nothing when the server has no schema of that name; a leftover of an
// interrupted run dropped, said on the standard error; a company the server
// has, or a schema that holds rows, refused. Raises Exception.
void ReadyNewServerCompany(const QString& address);

// Drops the company's schema with whatever it holds (none: nothing done).
// Raises EServerError.
void DropServerCompany(const QString& address);

// Makes the company on the server from the four table files in `folder`
// (keyed with `passwords`): each table copied with its rows, numbers and
// extra tables; a failure drops the schema again. The caller holds the
// company and readied it. Raises Exception.
void PlaceFolderTablesOnServer(const QString& folder, const QStringList& passwords, const QString& address);
