#pragma once
// The amounts of a bank statement, read from their text to the exact cent:
// never through a binary fraction, which cannot hold 0,10.

#include "platform/table/money.h"

#include <QStringView>

#include <optional>

// The mark before the cents.
enum class DecimalMark { Point, Comma };

// The mark an amount's text shows beyond doubt: a point or comma followed
// by one or two digits at its end, or the last of a point and a comma that
// both appear ("1.234,56"). None when the text does not tell: no mark, or
// one followed by three digits ("1.234", thousands or three decimals).
std::optional<DecimalMark> DecimalMarkOf(QStringView text);

// Reads an amount: digits with the decimal mark given and, before it, the
// other mark between groups of three digits ("1.234.567,89"); a sign before
// the digits or a minus after them, or parentheses, for a debit; "R$" and
// blanks around; a "D" (debit) or "C" (credit) at the end. Decimals beyond
// the second must be zeros. None for anything else, and for an amount
// beyond kMoneyLimitCents.
std::optional<Money> ParseStatementAmount(QStringView text, DecimalMark mark);
