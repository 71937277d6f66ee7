/*
 * Finds the last day covered by a closing still in force, refuses dates up to it, and words the
 * messages for such refusals. The ways in differ only in how they open the file; all read the day
 * through ClosedThroughOf, where an invalid date means that nothing is closed.
 */
#include "ledger/closed_period.h"

#include "ledger/closed_period_error.h"
#include "ledger/ledger_tables.h"
#include "platform/table/extra_tables.h"
#include "platform/table/table.h"

#include <QDir>

QString DayText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString ClosedEntryText(qint64 number, const QDate& date, const QDate& through)
{
    return QStringLiteral("O lançamento %1 de %2 pertence a um período fechado (até %3). Para corrigir, faça um "
                          "estorno.")
        .arg(number)
        .arg(DayText(date), DayText(through));
}

QString ClosedDateText(const QDate& date, const QDate& through)
{
    return QStringLiteral("A data %1 pertence a um período fechado (até %2): um lançamento novo precisa de data "
                          "posterior. Para corrigir um lançamento fechado, faça um estorno.")
        .arg(DayText(date), DayText(through));
}

QDate ClosedThroughOf(ExtraTables& file)
{
    if (!file.Has(QStringLiteral("lc_closing")))
        return {};
    // Reopened closings do not count: with closings through 31/01 and 28/02 and the second
    // reopened, the answer is 31/01.
    ExtraQuery query = file.Query("SELECT max(through) FROM lc_closing WHERE reopened IS NULL");
    // max over no rows still returns one row, holding null, so both tests are needed.
    if (!query.Next() || query.IsNull(0))
        return {};
    return QDate::fromJulianDay(query.Int(0));
}

QDate ClosedThrough(const TTable& entries)
{
    ExtraTables file(entries);
    return ClosedThroughOf(file);
}

QDate ClosedThroughIn(const QString& dir, const QStringList& passwords)
{
    ExtraTables file = ExtraTables::ReadOnly(QDir(dir).filePath(kLedgerFile), passwords);
    return ClosedThroughOf(file);
}

void RequireOpenDate(const TTable& entries, const QDate& date)
{
    const QDate through = ClosedThrough(entries);
    // The closing day itself is closed: through 31/03, an entry of 31/03 throws and one of 01/04
    // passes. An invalid date passes as well.
    if (date.isValid() && through.isValid() && date <= through)
        throw EClosedPeriod(ClosedDateText(date, through));
}
