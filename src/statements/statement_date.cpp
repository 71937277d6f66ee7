/*
 * Reads the calendar date of an OFX or a CSV text exactly as written, leaving out the time and the
 * zone. Both parsers cut out the year, month and day, convert them with number(), where -1 marks a
 * part that is not digits, and let dateOf refuse days that do not exist, such as 30 February.
 * Every failure gives nullopt, and the caller words the message.
 */
#include "statements/statement_date.h"

#include <QList>
#include <QString>

namespace {

// A run of digits as a number; -1 when the text holds anything else.
int number(QStringView digits)
{
    // Four digits are enough for a year and keep the sum far from overflow.
    if (digits.isEmpty() || digits.size() > 4)
        return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QDate> dateOf(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> ParseOfxDate(QStringView text)
{
    text = text.trimmed();
    if (text.size() < 8)
        return std::nullopt;
    // The time, when written, follows the date at once.
    if (text.size() > 8 && !text[8].isDigit() && text[8] != u'[' && text[8] != u'.')
        return std::nullopt;
    // "20240131120000[-3:BRT]" gives 2024, 1 and 31. "2024-01-31" is refused, because its month
    // would be "-0".
    const int year = number(text.first(4));
    const int month = number(text.sliced(4, 2));
    const int day = number(text.sliced(6, 2));
    if (year < 1 || month < 0 || day < 0)
        return std::nullopt;
    return dateOf(year, month, day);
}

std::optional<QDate> ParseCsvDate(QStringView text)
{
    text = text.trimmed();
    // The time goes first: in "31/01/2024 10.30.00" its two points would otherwise be taken for
    // the separator.
    for (const QChar timeMark : {QChar(u' '), QChar(u'T')}) {
        if (const qsizetype at = text.indexOf(timeMark); at >= 0)
            text = text.left(at);
    }
    QChar separator;
    for (const QChar c : {QChar(u'/'), QChar(u'-'), QChar(u'.')}) {
        if (text.count(c) == 2)
            separator = c;
    }
    if (separator.isNull())
        return std::nullopt;
    const QList<QStringView> parts = text.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    // A first part of four characters is the year; otherwise the day comes first, so "03/04/2024"
    // is 3 April.
    if (parts[0].size() == 4) {
        const int year = number(parts[0]);
        const int month = number(parts[1]);
        const int day = number(parts[2]);
        // number() takes up to four digits, so the lengths are tested too: a month written "001"
        // is refused.
        if (year < 0 || month < 0 || day < 0 || parts[1].size() > 2 || parts[2].size() > 2)
            return std::nullopt;
        return dateOf(year, month, day);
    }
    const int day = number(parts[0]);
    const int month = number(parts[1]);
    int year = number(parts[2]);
    if (day < 0 || month < 0 || year < 0 || parts[0].size() > 2 || parts[1].size() > 2
        || (parts[2].size() != 2 && parts[2].size() != 4))
        return std::nullopt;
    // The length decides, not the value: "24" becomes 2024, while "0024" stays the year 24.
    if (parts[2].size() == 2)
        year += 2000;
    return dateOf(year, month, day);
}
