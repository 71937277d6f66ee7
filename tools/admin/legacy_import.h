#pragma once
// Brings the four Paradox tables of an earlier installation into a new
// installation folder.
//
// What comes over: the company rows, every entry with its number, date,
// texts and amounts (the running balances as the old program stored them),
// and every login password, unscrambled with the old installation's shift
// and stored as an Argon2id hash. The daily-totals table is derived and is
// not read: the new folder gets it empty, and the program rebuilds it. The
// new tables are keyed with the installation's table password.
//
// An entry whose date or amount cannot be read comes over with that field
// empty and is listed in the report by number; an entry without a number
// gets the next free one and is listed too. Nothing is dropped.
//
// The new folder changes only when the whole import succeeded: the tables
// are written in a scratch folder, read back and checked (row counts, the
// sums of amounts in and out), and only then moved into place (see
// import_target.h). Every failure raises Exception with a Portuguese
// sentence naming the file and, where there is one, the field.

#include "admin/import_report.h"

#include <QString>

#include <functional>
#include <optional>

struct LegacyImportOptions {
    QString oldDir;
    QString newDir;
    std::optional<int> passwordShift; // the old installation's scrambling constant
    bool replace = false;             // replace tables already in newDir, keeping a backup
};

// Called while a table is read or written: what is being done, rows done,
// rows in all.
using ImportProgress = std::function<void(const QString& what, qint64 done, qint64 total)>;

LegacyImportReport ImportLegacyInstallation(const LegacyImportOptions& options, const ImportProgress& progress = {});
