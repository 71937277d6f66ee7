#pragma once
// A consistent copy of a table file taken while other programs may be
// writing it (SQLite's online backup): the copy holds the file as it was
// at one committed moment, keyed with the same password.

#include <QString>
#include <QStringList>

// Copies `path` (opened with whichever of `passwords` works) into the new
// file `target`; returns the rows of the copy, counted on the connection
// that made it (opening the copy again would derive its key once more).
// Raises EDatabaseError.
qint64 BackupTableFile(const QString& path, const QStringList& passwords, const QString& target);
