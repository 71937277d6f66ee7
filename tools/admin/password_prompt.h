#pragma once
// Asking for a new password, a yes or no, or one of a few answers, on the
// command line.

#include <QString>

// On a terminal: asks twice, without echo, and raises Exception when the two
// differ. Otherwise (a script feeding standard input): reads its next line.
// A password that is empty or only blanks is refused either way.
QString AskNewPassword(const QString& prompt);

// A password the user already has: asked once, without echo, on a terminal;
// otherwise the next line of standard input. Raises Exception when there is
// no line to read.
QString AskPassword(const QString& prompt);

// On a terminal: asks the question (answer "s" or "n", no echo needed) and
// gives whether the answer was yes; the empty answer is no. Without a
// terminal nothing is asked and the answer is no.
bool AskYesNo(const QString& question);

// A question with a few short answers and a default: asked on a terminal
// (with echo); otherwise the next line of standard input is the answer.
// Gives the answer trimmed and in lower case; "" for an empty line or none
// at all, which stands for the question's default.
QString AskAnswer(const QString& question);
