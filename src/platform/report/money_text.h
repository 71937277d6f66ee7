#pragma once
// Money as the reports print it. Amounts are doubles, kept to the cent: every
// sum is rounded to two decimals at each step (half away from zero), so that
// binary drift never reaches a printed figure.

#include <QString>

// `value` rounded to the cent, half away from zero; never -0.
double RoundToCent(double value);

// The general number format: the shortest decimal form with up to 15
// significant digits, the system's decimal separator, no thousands separator
// and no trailing zeros (1234.5 gives "1234,5" under Brazilian settings, zero
// gives "0").
QString GeneralNumberText(double value);

// A money figure in the general number format, rounded to the cent first.
QString MoneyGeneralText(double value);
