#pragma once
// Folders whose table files open in SQLite's exclusive mode ("unix-excl"):
// the first connection takes a lock on the file for the whole process,
// kept until its last connection closes, and the write-ahead log's index
// lives in this process's memory instead of a shared-memory file beside
// the table. Every connection of this program still reaches the file; no
// other program, on this computer or another, does meanwhile. Safe on a
// file system other computers reach, where shared memory is not shared.

#include <QString>

// From now on, the table files in `folder` (and in folders inside it, where
// new tables are built) open exclusively. Any thread.
void OpenTablesExclusivelyIn(const QString& folder);

// The SQLite file layer a connection to the table file at `path` uses:
// "unix-excl" in such a folder, nullptr (the default) elsewhere.
const char* TableFileLayer(const QString& path);
