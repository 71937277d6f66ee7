#pragma once
// The end of a start-up that cannot reach the login window: a table of the
// installation is missing, damaged or cannot be opened, so nothing else can
// be done. The user is told in one box what is wrong and what to do about
// it, and the program ends with a failure status instead of leaving the
// splash up with no way on.

#include <QString>
#include <QStringList>

#include <exception>

// What the user can do when the login window's table cannot be opened from
// `folder`: create the tables, give the folder its rights, or check them;
// for a company on a server, check it.
QString StartUpHint(const QString& folder);

// Shows the error with the hint for the tables' folder in one error box,
// then ends the program with status 1.
void EndFailedStartUp(std::exception_ptr error);

// The tables missing from `folder`, or "" when all are there (always for a
// company on a server, whose hold found them there): the box that
// names them and tells how to get them back (restore a backup, or create
// the tables of a new installation).
QString MissingTablesMessage(const QString& folder);

// The box for the tables of `folder` that the check at start found damaged
// (one sentence each): what to check and what to restore.
QString DamagedTablesMessage(const QStringList& damaged, const QString& folder);

// Writes the message to standard error, for a program started from a
// terminal, and shows it in an error box.
void TellStartUpFailure(const QString& message);

// Tells the message, then ends the program with status 1.
void EndStartUp(const QString& message);
