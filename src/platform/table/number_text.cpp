/*
 * Converts numbers to and from text by way of Decimal, which holds the digits as strings so that
 * rounding works on written digits and not on binary fractions. Doubles enter through toDecimal
 * and typed text through parseDecimal; roundTo then shortens the fraction where a limit is asked
 * for, and the digits leave as formatted text, a double or a scaled whole number. RoundScaled
 * skips the strings when the plain product is clearly not near a half.
 */
#include "platform/table/number_text.h"

#include "platform/errors/errors.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// A number written out in decimal: sign, integer digits (no leading zeros,
// possibly empty) and fraction digits.
struct Decimal {
    bool negative = false;
    QString integer;
    QString fraction;

    bool isZero() const
    {
        for (const QChar c : integer + fraction)
            if (c != QLatin1Char('0'))
                return false;
        return true;
    }
};

// The double with 15 significant digits, the precision it holds faithfully.
Decimal toDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    // 1234.5 gives 1.23450000000000e+03: mantissa 123450000000000 and point 4, hence 1234 and
    // 50000000000. 0.05 gives exponent -2 and point -1, so one zero goes before the mantissa in
    // the fraction.
    const QString e = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    const QString mantissa = e.left(1) + e.mid(2, ePos - 2);
    const int exponent = e.mid(ePos + 1).toInt();
    const int point = exponent + 1; // digits of the mantissa before the decimal point
    if (point <= 0) {
        d.fraction = QString(-point, QLatin1Char('0')) + mantissa;
    } else if (point >= mantissa.size()) {
        d.integer = mantissa + QString(point - mantissa.size(), QLatin1Char('0'));
    } else {
        d.integer = mantissa.left(point);
        d.fraction = mantissa.mid(point);
    }
    while (d.integer.startsWith(QLatin1Char('0')))
        d.integer.remove(0, 1);
    return d;
}

// Rounds to `decimals` fraction digits, half away from zero.
void roundTo(Decimal& d, int decimals)
{
    if (d.fraction.size() <= decimals)
        return;
    const bool up = d.fraction.at(decimals) >= QLatin1Char('5');
    d.fraction.truncate(decimals);
    if (!up)
        return;
    // The carry runs over both halves as one string: 9.995 to 2 decimals leaves 999, which turns
    // to 000 and gets a 1 in front, then splits again into 10 and 00. 0.5 to 0 decimals leaves no
    // digits at all, and the 1 put in front is the result.
    QString digits = d.integer + d.fraction;
    qsizetype i = digits.size() - 1;
    for (; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
        } else {
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    d.integer = digits.left(digits.size() - decimals);
    d.fraction = digits.right(decimals);
}

double toDouble(const Decimal& d)
{
    const QString text = (d.negative ? QStringLiteral("-") : QString())
                         + (d.integer.isEmpty() ? QStringLiteral("0") : d.integer) + QLatin1Char('.')
                         + (d.fraction.isEmpty() ? QStringLiteral("0") : d.fraction);
    return text.toDouble();
}

// The number times 10^decimals as a whole number, once rounded to at most
// `decimals` fraction digits; nullopt past 18 digits.
std::optional<qint64> scaledValue(const Decimal& d, int decimals)
{
    // Pads a short fraction but cuts nothing, so roundTo has to run first: 12.5 with 2 decimals
    // becomes 1250.
    const QString digits = d.integer + d.fraction + QString(decimals - d.fraction.size(), QLatin1Char('0'));
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == QLatin1Char('0'))
        ++first;
    // Eighteen digits fit a qint64 whatever they are, nineteen may not. Leading zeros are not
    // counted.
    if (digits.size() - first > 18)
        return std::nullopt;
    const qint64 whole = digits.isEmpty() ? 0 : digits.toLongLong();
    return d.negative ? -whole : whole;
}

QString groupThousands(const QString& digits, const QString& separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A separator goes in where a multiple of three digits remains: for 1234567, before the 2
        // and before the 5.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

bool allDigits(QStringView s)
{
    // isDigit also accepts the digits of other scripts, which the bound of 127 keeps out. Empty
    // text passes, so parseDecimal tests for it itself.
    for (const QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return true;
}

// Splits typed text into a Decimal, or returns false when it is not a number.
bool parseDecimal(const QString& text, const QLocale& locale, Decimal& d)
{
    QString s = text.trimmed();
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(locale.negativeSign())) {
        d.negative = true;
        s.remove(0, s.startsWith(QLatin1Char('-')) ? 1 : locale.negativeSign().size());
    } else if (s.startsWith(QLatin1Char('+')) || s.startsWith(locale.positiveSign())) {
        s.remove(0, s.startsWith(QLatin1Char('+')) ? 1 : locale.positiveSign().size());
    }
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const QStringList halves = s.split(point);
    if (halves.size() > 2)
        return false;
    QString integer = halves.at(0);
    // Separators are checked before being dropped: under Brazilian settings 1.234 passes, while
    // 12.34 fails for its two-digit last group. In the fraction none is accepted, since allDigits
    // refuses it there.
    if (!group.isEmpty() && integer.contains(group)) {
        const QStringList chunks = integer.split(group);
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            const qsizetype len = chunks[i].size();
            if (!allDigits(chunks[i]) || (i == 0 ? (len < 1 || len > 3) : len != 3))
                return false;
        }
        integer = chunks.join(QString());
    }
    d.integer = integer;
    d.fraction = halves.size() == 2 ? halves.at(1) : QString();
    // One half may be empty, as in ",5" or "5,", but not both.
    if (!allDigits(d.integer) || !allDigits(d.fraction) || (d.integer + d.fraction).isEmpty())
        return false;
    while (d.integer.startsWith(QLatin1Char('0')))
        d.integer.remove(0, 1);
    return true;
}

Decimal parseOrThrow(const QString& text, const QLocale& locale)
{
    Decimal d;
    if (!parseDecimal(text, locale, d))
        throw EConvertError(QStringLiteral("'%1' não é um número válido").arg(text));
    return d;
}

} // namespace

QString FloatToStr(double value, const QLocale& locale)
{
    // Negative zero also equals 0, so it shows without a sign.
    if (value == 0)
        return QStringLiteral("0");
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'g', 15);
}

QString FormatFloat(const QString& pattern, double value, const QLocale& locale)
{
    const qsizetype pointAt = pattern.indexOf(QLatin1Char('.'));
    const QString before = pointAt < 0 ? pattern : pattern.left(pointAt);
    const QString after = pointAt < 0 ? QString() : pattern.mid(pointAt + 1);
    const int minInteger = int(before.count(QLatin1Char('0')));
    const int minFraction = int(after.count(QLatin1Char('0')));
    const int maxFraction = minFraction + int(after.count(QLatin1Char('#')));
    const bool grouped = before.contains(QLatin1Char(','));

    Decimal d = toDecimal(value);
    roundTo(d, maxFraction);
    // Only digits beyond the pattern's '0' places are dropped: under "0.0##", 1.25 is first cut to
    // the fraction 250 and trimmed to 25, while 2 stops at a single 0.
    while (d.fraction.size() > minFraction && d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    while (d.fraction.size() < minFraction)
        d.fraction += QLatin1Char('0');
    QString integer = d.integer;
    while (integer.size() < minInteger)
        integer.prepend(QLatin1Char('0'));
    if (grouped)
        integer = groupThousands(integer, locale.groupSeparator());

    // Tested after rounding: -0.004 with two decimals has only zeros left and shows no minus.
    QString out = d.negative && !d.isZero() ? QStringLiteral("-") : QString();
    out += integer;
    if (!d.fraction.isEmpty())
        out += locale.decimalPoint() + d.fraction;
    return out;
}

QString CountText(qint64 count, const QString& one, const QString& many, const QLocale& locale)
{
    return locale.toString(count) + u' ' + (count == 1 ? one : many);
}

double StrToFloat(const QString& text, const QLocale& locale)
{
    return toDouble(parseOrThrow(text, locale));
}

qint64 StrToInt(const QString& text)
{
    // At most 18 digits, so toLongLong cannot overflow.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d{1,18}$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    return trimmed.toLongLong();
}

std::optional<qint64> StrToScaled(const QString& text, int decimals, const QLocale& locale)
{
    Decimal d = parseOrThrow(text, locale);
    roundTo(d, decimals);
    return scaledValue(d, decimals);
}

qint64 RoundScaled(double value, int decimals)
{
    // Away from a half, rounding the scaled double gives what rounding its
    // decimal digits gives: the common case needs no text.
    static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= 0 && decimals <= 6) {
        const double scaled = value * kScales[decimals];
        if (std::fabs(scaled) < 1e13) {
            // 1.005 * 100 comes out just under 100.5 and llround would give 100; being that close
            // to a half it goes on to the digits, which give 101. The margin grows with the size:
            // 1e-6 up to a scaled value of 1e7, then 1e-13 times that value.
            const double fraction = std::fabs(scaled - std::trunc(scaled));
            // Further from a half than the product's own error could reach.
            if (std::fabs(fraction - 0.5) > std::max(1e-6, std::fabs(scaled) * 1e-13))
                return std::llround(scaled);
        }
    }
    Decimal d = toDecimal(value);
    roundTo(d, decimals);
    return scaledValue(d, decimals).value_or(0);
}
