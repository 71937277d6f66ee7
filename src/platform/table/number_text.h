#pragma once
// Numbers as the program shows and reads them, with the decimal and
// thousands separators of the program's number settings (number_locale.h):
// under Brazilian settings 1234.5 shows as "1.234,50" with the display
// format "###,###,##0.00" and as "1234,5" in the general form.
//
// Rounding to a number of decimals is decimal and goes half away from zero,
// so 1,005 becomes 1,01 and -2,345 becomes -2,35: the value is first written
// with 15 significant digits (what a double holds faithfully), then rounded
// as written.

#include "platform/table/number_locale.h"

#include <QLocale>
#include <QString>

#include <optional>

// The general form: up to 15 significant digits, no thousands separator,
// no trailing zeros ("1234,5", "0", "-80").
QString FloatToStr(double value, const QLocale& locale = NumberLocale());

// Formats with a pattern of digit placeholders: '0' a digit always shown,
// '#' a digit shown when significant, ',' anywhere before the decimal point
// groups thousands, '.' the decimal point. A negative result carries a
// leading minus sign; a result that rounds to zero carries none.
// "###,###,##0.00": 1234.5 -> "1.234,50"; "########0.00": -0.5 -> "-0,50".
QString FormatFloat(const QString& pattern, double value, const QLocale& locale = NumberLocale());

// A count with its noun, the thousands grouped: "1 lançamento",
// "4.546 lançamentos"; every count but 1 takes the plural ("0 páginas").
QString CountText(qint64 count, const QString& one, const QString& many, const QLocale& locale = NumberLocale());

// Reads a number typed under the system settings: optional sign, digits,
// thousands separators only where they group by three, one decimal
// separator. Raises EConvertError otherwise ("12,3,4", "abc", "1.23,4"
// under Brazilian settings). The empty text is not a number either: callers
// that accept it as "empty" test for it first.
double StrToFloat(const QString& text, const QLocale& locale = NumberLocale());

// Reads a whole number ("12", "-3"); raises EConvertError otherwise ("12a").
qint64 StrToInt(const QString& text);

// The typed number times 10^decimals, rounded to a whole number half away
// from zero on the typed digits themselves ("1,005" with 2 decimals gives
// 101); nullopt when that takes more than 18 digits. Raises EConvertError for
// text StrToFloat refuses.
std::optional<qint64> StrToScaled(const QString& text, int decimals, const QLocale& locale = NumberLocale());

// value times 10^decimals, rounded to a whole number half away from zero as
// described above (2.675 with 2 decimals gives 268); a value that rounds to
// zero gives 0. The caller keeps the result within 18 digits.
qint64 RoundScaled(double value, int decimals);
