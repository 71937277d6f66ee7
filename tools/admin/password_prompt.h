#pragma once
// Asking for a new password, or a yes or no, on the command line.

#include <QString>

// On a terminal: asks twice, without echo, and raises Exception when the two
// differ. Otherwise (a script feeding standard input): reads its first line.
// The empty password is refused either way.
QString AskNewPassword(const QString& prompt);

// On a terminal: asks the question (answer "s" or "n", no echo needed) and
// gives whether the answer was yes; the empty answer is no. Without a
// terminal nothing is asked and the answer is no.
bool AskYesNo(const QString& question);
