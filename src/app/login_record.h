#pragma once
// What the login leaves behind for opening another company without asking
// the password again: the stored hash the typed password matched, never the
// password itself. A company whose password table holds that very hash (the
// same salted hash, so a copy of the same login, as an office makes when it
// sets up its companies alike) opens with no second login; any other asks.

#include <QString>

// Called with the stored hash the password matched, at each login.
void RememberLoginHash(const QString& storedHash);

// True when the password table in `folder` holds the hash of the last
// login. Errors of the table (missing, damaged, another table password)
// travel on.
bool LoginOpensFolder(const QString& folder);

// The stored hash in the password table in `folder` that `typed` is the
// password of, or "" when none is. Errors of the table travel on.
QString MatchingStoredHash(const QString& folder, const QString& typed);
