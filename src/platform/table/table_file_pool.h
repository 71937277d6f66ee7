#pragma once
// The table files the session keeps open: one connection per file for the
// whole session, so the key is derived once and Close/Open of a table only
// rebuilds its cursor.

#include <QString>

#include <memory>

class TableFile;

// The open file at `path` (resolved to an absolute path), opening it with
// the passwords registered in the default session when it is not open yet.
std::shared_ptr<TableFile> AcquireTableFile(const QString& path);

// Commits and closes every file that no table component uses any more.
void ReleaseIdleTableFiles();
