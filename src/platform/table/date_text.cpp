/*
 * Converts dates to fixed-width day/month/year text and back by plain digit rules, without a
 * locale or a format parser. The null date and the blank text stand for each other, and text that
 * is neither blank nor a real day ends in EConvertError.
 */
#include "platform/table/date_text.h"

#include "platform/errors/errors.h"

QString DateToStr(const QDate& date)
{
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate StrToDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // d/m/yyyy read by hand: searches convert a date text on every key press.
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    bool ok = true;
    for (const QChar c : trimmed) {
        if (c == QLatin1Char('/')) {
            // A third slash clears ok and ends the loop, so part never indexes past the three
            // entries.
            ok = ok && part < 2;
            ++part;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && part <= 2) {
            parts[part] = parts[part] * 10 + (c.unicode() - '0');
            ++digits[part];
        } else {
            ok = false;
        }
        if (!ok)
            break;
    }
    // "5/3/2001" ends with part 2 and digit counts 1, 1 and 4, and passes.
    ok = ok && part == 2 && digits[0] >= 1 && digits[0] <= 2 && digits[1] >= 1 && digits[1] <= 2 && digits[2] == 4;
    if (ok) {
        const QDate date(parts[2], parts[1], parts[0]);
        if (date.isValid() && date.year() > 0)
            return date;
    }
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
}

bool IsBlankDateText(const QString& text)
{
    return QString(text).remove(u'/').trimmed().isEmpty();
}
