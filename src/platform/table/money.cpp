/*
 * Converts amounts between doubles, text and a whole count of cents. FromFloat and Parse check the
 * range and round on the way in. On the way out ToFixed builds its text from the integer alone,
 * ToString shortens that text, and Format goes through a double.
 */
#include "platform/table/money.h"

#include "platform/errors/errors.h"

#include <cmath>

namespace {

// Past this, either sign, a double's cents no longer fit a 64-bit count.
constexpr double kFloatRange = 9e16;

} // namespace

Money Money::FromFloat(double value)
{
    // The negated less-than also refuses NaN, for which the comparison is false. At 9e16 the cents
    // would reach 9e18, just under the qint64 ceiling of about 9.22e18.
    if (!(std::fabs(value) < kFloatRange))
        throw EConvertError(QStringLiteral("O valor %1 não pode ser guardado até o centavo").arg(value));
    return Money(RoundScaled(value, kMoneyDecimals));
}

Money Money::Parse(const QString& text, const QLocale& locale)
{
    const std::optional<qint64> cents = StrToScaled(text, kMoneyDecimals, locale);
    if (!cents || std::llabs(*cents) > kMoneyLimitCents) {
        static const QString kLimitPattern = QStringLiteral("###,###,##0.00");
        throw EConvertError(QStringLiteral("'%1' não pode ser guardado até o centavo: o valor deve ficar entre %2 e %3")
                                .arg(text, FromCents(-kMoneyLimitCents).Format(kLimitPattern, locale),
                                     FromCents(kMoneyLimitCents).Format(kLimitPattern, locale)));
    }
    return Money(*cents);
}

QString Money::ToFixed(const QLocale& locale) const
{
    // Negating after the cast to unsigned avoids the overflow that -m_cents would have at the
    // lowest qint64.
    const quint64 magnitude = m_cents < 0 ? 0 - quint64(m_cents) : quint64(m_cents);
    return (m_cents < 0 ? locale.negativeSign() : QString()) + QString::number(magnitude / 100) + locale.decimalPoint()
           + QString::number(magnitude % 100).rightJustified(2, u'0');
}

QString Money::ToString(const QLocale& locale) const
{
    QString text = ToFixed(locale);
    // 123400 cents turn from "1234,00" into "1234", separator included; 123450 lose only the last
    // zero and give "1234,5".
    if (m_cents % 100 == 0)
        text.chop(2 + locale.decimalPoint().size());
    else if (m_cents % 10 == 0)
        text.chop(1);
    return text;
}

QString Money::Format(const QString& pattern, const QLocale& locale) const
{
    return FormatFloat(pattern, AsFloat(), locale);
}

double RoundMoney(double value)
{
    return Money::FromFloat(value).AsFloat();
}
