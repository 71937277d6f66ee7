#include "platform/table/date_text.h"

#include "platform/table/errors.h"

#include <QRegularExpression>

QString DateToStr(const QDate& date) {
    if (!date.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate StrToDate(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (match.hasMatch()) {
        const QDate date(match.capturedView(3).toInt(), match.capturedView(2).toInt(),
                         match.capturedView(1).toInt());
        if (date.isValid() && date.year() > 0)
            return date;
    }
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(text));
}
