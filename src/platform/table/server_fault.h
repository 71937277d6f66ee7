#pragma once
// A failure of the office server as the engine reports it: the server
// library's EServerError (platform/server) turned into the engine's own
// EStorageError, so that every caller of the engine meets one kind of
// failure whichever storage holds the table. A connection that is lost, or
// a server that does not answer, is ServerLost: the windows keep what was
// typed, as on a full disk, and the next try connects again.

#include "platform/table/storage_fault.h"

class EServerError;

// The engine's error for the server's, naming the table when given.
EStorageError StorageErrorOf(const EServerError& error, const QString& table = {});
