#pragma once
// Asking for a new login password on the command line.

#include <QString>

// On a terminal: asks twice, without echo, and raises Exception when the two
// differ. Otherwise (a script feeding standard input): reads its first line.
// The empty password is refused either way.
QString AskNewPassword(const QString& prompt);
