#pragma once
// An amount of money: a whole number of cents, so sums and running balances
// are exact and binary drift (0.1 + 0.2) never reaches a figure the user
// sees. The tables keep amounts in double columns: a Money goes in and comes
// out of them as the double nearest its cents (AsFloat, FromFloat), and
// FromFloat is the one rounding of an amount to the cent, half away from zero.

#include "platform/table/number_text.h"

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <compare>

constexpr int kMoneyDecimals = 2;

// The largest typed amount, either sign, in cents: a double column holds
// every cent up to it with room to spare for the sums of a long book.
constexpr qint64 kMoneyLimitCents = 99'999'999'999'999;

class Money {
public:
    constexpr Money() = default;
    static constexpr Money FromCents(qint64 cents) { return Money(cents); }
    // Rounded to the cent, half away from zero, on the value's 15 significant
    // digits (what a double holds faithfully): 2.675 gives 2,68, -1.005 gives
    // -1,01. Raises EConvertError for a value that is not a number or lies
    // beyond the cents a double can tell apart.
    static Money FromFloat(double value);
    // Typed text as the number settings write it, with or without thousands
    // separators ("1.234,56", "1234,5", "-0,005"), rounded to the cent on the
    // typed digits. Raises EConvertError for text that is not a number and for
    // an amount beyond kMoneyLimitCents.
    static Money Parse(const QString& text, const QLocale& locale = NumberLocale());

    constexpr qint64 Cents() const { return m_cents; }
    double AsFloat() const { return double(m_cents) / 100; }

    // The general form, as FloatToStr shows the amount: "1234,5", "0", "-80".
    QString ToString(const QLocale& locale = NumberLocale()) const;
    // Always two decimals, no thousands separator: "1234,50", "0,00", "-0,05".
    QString ToFixed(const QLocale& locale = NumberLocale()) const;
    // With a pattern of digit placeholders, as FormatFloat: "###,###,##0.00".
    QString Format(const QString& pattern, const QLocale& locale = NumberLocale()) const;

    constexpr Money operator+(Money other) const { return Money(m_cents + other.m_cents); }
    constexpr Money operator-(Money other) const { return Money(m_cents - other.m_cents); }
    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money& operator+=(Money other) { return *this = *this + other; }
    constexpr Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 cents) : m_cents(cents) {}

    qint64 m_cents = 0;
};

// A double kept to the cent: Money::FromFloat(value).AsFloat().
double RoundMoney(double value);
