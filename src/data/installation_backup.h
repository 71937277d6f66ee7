#pragma once
// A backup of an installation: one tar archive (tar_archive.h) holding a
// consistent copy of each of the four table files, taken with SQLite's
// online backup while the program may be writing, the record of the last
// sheet printed when the installation has one (sheet_record_file.h), and
// "manifesto.json": for each file its size and SHA-256, for each table its
// row count. The copies stay keyed with the table password that opened
// them; the archive holds no password.

#include <QString>
#include <QStringList>

// Writes the archive (atomically: it appears whole or not at all); the
// tables are opened with whichever of `passwords` works. Returns each
// table's row count, in InstallationLayouts() order. Raises Exception.
QList<qint64> WriteInstallationBackup(const QString& folder, const QString& archive, const QStringList& passwords);

// Extracts the archive into the empty folder `scratch` and checks it whole
// before anyone uses it: the manifest there, the four tables, the sheet
// record when the manifest lists one, and nothing else, each with the size
// and SHA-256 recorded, each table opening with one of `passwords`, sound,
// with the rows recorded. Returns the names of the files to put in place
// (the tables, then the record if any). Raises Exception naming what is
// wrong.
QStringList ExtractInstallationBackup(const QString& archive, const QString& scratch, const QStringList& passwords);
