/*
 * Turns an amount's text into whole cents using text and integer steps only, so no rounding
 * enters. DecimalMarkOf judges which mark stands before the cents, and the caller passes that
 * mark, or its own choice, to ParseStatementAmount. The parser strips signs, letters and currency
 * from the ends inwards, checks the whole part and the fraction, and joins their digits into one
 * number. Text that does not fit gives nullopt.
 */
#include "statements/statement_amount.h"

#include <QString>

namespace {

// QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QChar markChar(DecimalMark mark)
{
    return mark == DecimalMark::Point ? u'.' : u',';
}

// Takes `prefix` off the front of `text` when it is there.
bool takeFront(QStringView& text, QStringView prefix)
{
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return false;
    text = text.mid(prefix.size()).trimmed();
    return true;
}

// Like takeFront, it narrows the caller's view in place and drops the blanks left at the edge, so
// the next mark is found in "- R$ 10". Without a match the view stays as it was.
bool takeBack(QStringView& text, QStringView suffix)
{
    if (!text.endsWith(suffix, Qt::CaseInsensitive))
        return false;
    text = text.chopped(suffix.size()).trimmed();
    return true;
}

// The whole part's digits, with the grouping mark only between groups of
// three ("1.234.567"); appended to `digits`.
bool readWholePart(QStringView whole, QChar grouping, QString& digits)
{
    if (whole.isEmpty())
        return false;
    const QList<QStringView> groups = whole.split(grouping);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QStringView group = groups[i];
        // A single group may have any length, so "1234" passes. With a grouping mark the first
        // group has one to three digits and the others exactly three: "1234.567", "1.23" and
        // "1..234" are refused.
        if (group.isEmpty() || (i > 0 && group.size() != 3) || (groups.size() > 1 && i == 0 && group.size() > 3))
            return false;
        for (const QChar c : group) {
            if (!isDigit(c))
                return false;
        }
        digits += group;
    }
    return true;
}

} // namespace

std::optional<DecimalMark> DecimalMarkOf(QStringView text)
{
    const qsizetype point = text.lastIndexOf(u'.');
    const qsizetype comma = text.lastIndexOf(u',');
    if (point >= 0 && comma >= 0)
        return point > comma ? DecimalMark::Point : DecimalMark::Comma;
    // A missing mark is -1, so the larger position is that of the mark present.
    const qsizetype at = std::max(point, comma);
    if (at < 0)
        return std::nullopt;
    qsizetype digits = 0;
    for (qsizetype i = at + 1; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    // The count stops at the first non-digit, so "10,50-" still shows two decimals. "1.234" shows
    // three and "5," none, and neither tells.
    if (digits < 1 || digits > 2)
        return std::nullopt;
    return point >= 0 ? DecimalMark::Point : DecimalMark::Comma;
}

std::optional<Money> ParseStatementAmount(QStringView text, DecimalMark mark)
{
    text = text.trimmed();
    bool negative = false;
    if (text.startsWith(u'(') && text.endsWith(u')')) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    // Each debit mark sets the flag and none toggles it, so "(-10,00)" and "-10,00 D" are plain
    // debits.
    if (takeBack(text, u"D"))
        negative = true;
    else
        takeBack(text, u"C");
    if (takeBack(text, u"-"))
        negative = true;
    if (takeFront(text, u"-"))
        negative = true;
    else
        takeFront(text, u"+");
    takeFront(text, u"R$");
    // The minus may also stand after the currency, as in "R$ -10,00".
    if (takeFront(text, u"-"))
        negative = true;
    if (text.isEmpty())
        return std::nullopt;

    const QChar decimal = markChar(mark);
    const QChar grouping = mark == DecimalMark::Point ? u',' : u'.';
    const qsizetype at = text.indexOf(decimal);
    if (at >= 0 && text.indexOf(decimal, at + 1) >= 0)
        return std::nullopt;
    QString digits;
    // The whole part may not be empty, so ",50" is refused.
    if (!readWholePart(at >= 0 ? text.left(at) : text, grouping, digits))
        return std::nullopt;
    QStringView fraction = at >= 0 ? text.mid(at + 1) : QStringView();
    if (at >= 0 && fraction.isEmpty())
        return std::nullopt;
    for (const QChar c : fraction) {
        if (!isDigit(c))
            return std::nullopt;
    }
    // Decimals beyond the cents carry nothing but zeros.
    for (qsizetype i = 2; i < fraction.size(); ++i) {
        if (fraction[i] != u'0')
            return std::nullopt;
    }
    // Exactly two decimals are joined on, which makes the number cents: "5,5" becomes "550", "7"
    // becomes "700" and "1.234,56" becomes "123456".
    digits += fraction.left(2);
    for (qsizetype i = fraction.size(); i < 2; ++i)
        digits += u'0';
    // Leading zeros say nothing; what is left must fit the largest amount.
    qsizetype first = 0;
    // Stops before the last digit, so "0,00" leaves "0" to convert and not an empty text.
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    const QStringView significant = QStringView(digits).mid(first);
    // Fifteen digits lie well within a qint64, so the conversion cannot overflow; the money limit
    // is then tested on the number.
    if (significant.size() > 15)
        return std::nullopt;
    bool ok = false;
    const qint64 cents = significant.toLongLong(&ok);
    if (!ok || cents > kMoneyLimitCents)
        return std::nullopt;
    return Money::FromCents(negative ? -cents : cents);
}
