#pragma once
// A backup of an installation: one tar archive (tar_archive.h) holding a
// consistent copy of each of the four table files, taken with SQLite's
// online backup while the program may be writing, and "manifesto.json":
// for each file its size, SHA-256 and row count. The copies stay keyed with
// the table password that opened them; the archive holds no password.

#include <QString>
#include <QStringList>

// Writes the archive (atomically: it appears whole or not at all); the
// tables are opened with whichever of `passwords` works. Returns each
// table's row count, in InstallationLayouts() order. Raises Exception.
QList<qint64> WriteInstallationBackup(const QString& folder, const QString& archive, const QStringList& passwords);

// Extracts the archive into the empty folder `scratch` and checks it whole
// before anyone uses it: the manifest there, the four tables and nothing
// else, each with the size and SHA-256 recorded, opening with one of
// `passwords`, sound, with the rows recorded. Raises Exception naming what
// is wrong.
void ExtractInstallationBackup(const QString& archive, const QString& scratch, const QStringList& passwords);
