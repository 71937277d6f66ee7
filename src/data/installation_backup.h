#pragma once
// A backup of an installation: one tar archive (tar_archive.h) holding a
// consistent copy of each of the four table files, their stored pages read
// as they are, still encrypted, while the program may be writing
// (backup_table_file.h), the record of the last sheet printed when the
// installation has one (sheet_record_file.h), and "manifesto.json" (its last
// member; archives of earlier versions hold it first): for each file its
// size and SHA-256, taken as the archive is written, for each table its row
// count. The copies stay keyed with the table password that opened them;
// the archive holds no password.
//
// A company on a server (company_place.h) is backed up into the same
// archive: each table made into a table file from the server's rows, the
// four as one REPEATABLE READ snapshot of the server sees them, keyed with the current table password,
// with the records beside its rows (platform/table/table_transfer.h), and
// the last sheet printed written as a folder's livrocaixa.ini. The manifest
// names the server ("servidor") where a folder's names the folder
// ("pasta"); readers need neither. So an archive restores into a folder or
// onto a server (backup_on_server.h) whichever it came from.

#include <QString>
#include <QStringList>

#include <atomic>

// Writes the archive (atomically: it appears whole or not at all); the
// tables are opened with whichever of `passwords` works. The same read that
// copies a table checks it first (table_copy_check.h): every page it copies
// authenticated and its trees sound (a quick check), its fields and indexes
// those of its layout; a damaged table, or one without its fields and
// indexes, is refused by name and no archive is written. A set `cancelled`
// abandons the backup (EAbort) with no archive written and nothing left of
// it (a folder's: a server company's backup is made by a command, never
// at the program's end). `place` is a folder or a server company's address.
// Returns each table's row count, in InstallationLayouts() order.
// Raises Exception.
QList<qint64> WriteInstallationBackup(const QString& place, const QString& archive, const QStringList& passwords,
                                      const std::atomic<bool>* cancelled = nullptr);

// What ExtractInstallationBackup put in the scratch folder.
struct ExtractedBackup {
    QStringList names;    // the files to put in place: the tables, then the sheet record if any
    QStringList olderKey; // the tables keyed with one of the earlier passwords, not the current one
};

// Checks the archive and extracts it into the empty folder `scratch`,
// before anyone uses it. First the archive itself, with nothing written:
// its members are the manifest, the four tables and the sheet record when
// the manifest lists one, and nothing else, each with the size and the
// SHA-256 the manifest records. Then, extracted: each table opening with one of `passwords` (the current one first), its pages
// sound (a quick check: the digest proved the bytes), with its layout's
// fields and indexes and the rows recorded. Raises Exception naming what is
// wrong, ending "nada foi alterado."
ExtractedBackup ExtractInstallationBackup(const QString& archive, const QString& scratch, const QStringList& passwords);

// Rewrites the archive with its tables keyed with `newPassword`, after
// checking it whole as a restore does; the rows, the sheet record and the
// manifest's other entries stay as they were. The new archive replaces the
// old one in one step. Raises Exception.
void RekeyInstallationBackup(const QString& archive, const QStringList& passwords, const QString& newPassword);
