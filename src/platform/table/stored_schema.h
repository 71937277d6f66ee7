#pragma once
// The structure a table file records of itself (its fields and indexes, in
// the tables lc_fields and lc_indexes), read on any connection to it.

#include "platform/table/table_schema.h"

struct sqlite3;

// Raises EDatabaseError (no text) when the file lacks those tables or holds
// a field type this program does not know, EStorageError when it cannot be
// read.
TableSchema ReadStoredSchema(sqlite3* db);
