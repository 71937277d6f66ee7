#pragma once
// A connection to a table file, opened for reading and writing or for
// reading only. A connection that only inspects the file writes nothing
// at all, beside the file either: with no write-ahead log beside it the
// file is read as immutable, so no lock, shared memory or log is made.
// A read-only connection in a folder that may not be written (a read-only
// disk, a folder without the right to write) inspects: nothing could be
// made beside the file there, and no one writes the file through a log.
// With a log beside the file (a program has it open, or left changes in it)
// both read through the log like any reader.

#include <QString>

struct sqlite3;

enum class ConnectionUse { ReadWrite, ReadOnly, Inspect };

// sqlite3_open_v2's result; the connection in `db` either way (to be
// closed by the caller).
int OpenConnection(const QString& path, ConnectionUse use, sqlite3** db);
