#pragma once
// Where a company's books live: an installation's folder holding the four
// table files, or a company on a PostgreSQL server, named by its address
// ("postgresql://ana@servidor/escritorio?empresa=padaria", never with a
// password in it). Either one is a single text, the company's *place*: what
// a table's DatabaseName (or the program's alias) holds, what the command
// line and the admin commands take, what the list of the last companies
// remembers, and what a message shows.

#include <QString>

// Whether the place is a server address (postgresql:// or postgres://);
// otherwise it is a folder.
bool IsServerPlace(const QString& place);

// The place a name typed by the user leads to: a server address, checked
// (ServerAddress's rules: EServerError with the reason when it is not a
// company's address), as typed; a folder as given; the folder of a file of
// an installation (as a file manager hands over the file opened). "" when
// the name is neither (data_folder.h's InstallationFolderOf).
QString PlaceOf(const QString& given);

// The name of one of the company's tables for the calls that take a table
// file's path (table_files.h, the ledger's and the statements' readers): the
// file in the folder, or the table on the server.
QString PlaceTablePath(const QString& place, const QString& fileName);

// The place as a message shows it: a folder cleaned, with the system's
// separators; a server address as typed.
QString ShownPlace(const QString& place);

// Whether two places are the same company: folders by their real path,
// server addresses by their text.
bool SamePlace(const QString& a, const QString& b);
