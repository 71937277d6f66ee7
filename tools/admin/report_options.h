#pragma once
// The option values the report commands share, checked before any table is
// opened: a wrong one is a UsageError (exit 2).

#include <QString>

class AdminArguments;

// The value of --`name`; UsageError when the option is missing.
QString RequiredOption(const AdminArguments& args, const char* name);
// The value of --`name` when it is a valid date typed dd/mm/aaaa.
QString DateOption(const AdminArguments& args, const char* name);
// `text` read as a sheet number (a whole number from 1); `what` names it in
// the error.
int SheetNumber(const QString& text, const QString& what);
