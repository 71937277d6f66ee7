#pragma once
// Money is a double kept to the cent: every amount stored from typed text
// and every sum or running balance is rounded to two decimals, half away
// from zero, so binary drift (0.1 + 0.2) never reaches a figure the user sees.

#include "platform/table/number_text.h"

constexpr int kMoneyDecimals = 2;

// The largest amount, either sign, that a double holds to the cent with room
// to spare: beyond it the cents of a typed amount would be lost.
constexpr double kMoneyLimit = 999999999999.99;

inline double RoundMoney(double value)
{
    return RoundDecimal(value, kMoneyDecimals);
}
