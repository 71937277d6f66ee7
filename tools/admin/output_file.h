#pragma once
// The one rule for the files the commands write (a copy, a CSV file, a
// PDF): a name that is a folder is refused, and so is a file that exists,
// unless --substituir says to replace it; "-" is the standard output where
// the command writes a stream, and refused elsewhere (a file of that name
// is "./-"). Checked before the command opens any table.

#include "admin_command.h"

#include <QString>

// Raises UsageError for an empty name or a "-" where no stream is taken,
// Exception for a folder or a file that exists without `replace`.
void CheckOutputFile(const QString& given, AdminValue kind, bool replace);
