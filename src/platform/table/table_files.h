#pragma once
// What the program and its commands do with a table file as a whole: make
// one, check one, count its rows, merge its log into it, name the files
// kept beside it. The engine's own file class stays behind these: they open
// the file through the one door (keyed_open.h), with its passwords, page
// size and lock wait.
//
// A file opened here is used and closed on the calling thread, which may be
// any thread: a check at start-up runs on a worker of its own.
//
// Failures raise what the engine's open raises: EStorageError naming the
// cause (storage_fault.h) for a file that cannot be opened as asked,
// EDatabaseError for one that is no table file of this program.

#include "platform/table/raw_value.h"
#include "platform/table/table_schema.h"

#include <QList>
#include <QString>
#include <QStringList>

// What SQLite keeps beside a table file, by the suffix of its name:
// "-wal", "-shm", "-journal".
const QStringList& TableSideFileSuffixes();

// Makes a new table file with the structure given, keyed with the password,
// readable and writable by its owner only, holding the rows given. Raises
// EDatabaseError when the file exists already or cannot be written.
void CreateTableFile(const QString& path, const TableSchema& schema, const QString& password,
                     const QList<Record>& rows = {});

// How a check reads the file: Shared reads through the log the program's
// connections share, never writing the file itself; Untouched writes
// nothing at all, beside the file either (a read-only disk is checked as
// well as any).
enum class TableFileReading { Shared, Untouched };
// Full checks every page and that the indexes match the rows; Quick every
// page only, in a fraction of the time.
enum class TableFileDepth { Full, Quick };

struct TableFileCheck {
    TableSchema schema; // as the file records it
    QStringList damage; // SQLite's integrity findings, in English; empty when the file is sound
    qint64 rows = -1;   // counted when the file is sound; -1 otherwise
};
// Opens the file with the first of the passwords that opens it and checks it.
TableFileCheck CheckTableFile(const QString& path, const QStringList& passwords, TableFileReading reading,
                              TableFileDepth depth);

// The rows of the file, read without changing it.
qint64 CountTableRows(const QString& path, const QStringList& passwords);

// Opens the file to write and closes it: a log left beside it is merged
// into it and removed, unless another connection still has the file open.
void SettleTableFile(const QString& path, const QStringList& passwords);
