#pragma once
// The identity of a statement line within its account: what tells the same
// line, met again in the next month's statement or in the same file read
// twice, from another line.
//
// Banks repeat an id for different lines of one day, leave it empty, and
// send two real transfers alike in all but their ids: so the identity is the
// id AND the date, the amount and the text together, and, for lines of one
// statement alike in all of these, their occurrence (the first, the second
// ...), so that two equal lines stay two. A line is a duplicate only when
// all of this matches a line imported before into the same account.

#include "statements/statement.h"

#include <QString>

#include <vector>

// The text that identifies a line: the bank's name and memo as they came,
// blanks trimmed, before any cut.
QString IdentityText(const QString& name, const QString& memo);

// Numbers each line's occurrence, in file order: the k-th line of the
// statement with the same id, date, amount and text gets k.
void NumberOccurrences(std::vector<StatementLine>& lines);

// A key that two lines share exactly when their id, date, amount, text and
// occurrence are the same.
QString IdentityKey(const QString& bankId, const QDate& date, Money amount, const QString& text, int occurrence);
QString IdentityKey(const StatementLine& line);
