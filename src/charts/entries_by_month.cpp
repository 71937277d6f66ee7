/*
 * Turns a period into one record per month by running MonthFigures over the entries table, and
 * writes months as short Portuguese names.
 */
#include "charts/entries_by_month.h"

#include "balances/balances_up_to_date.h"
#include "data/entries_for_routine.h"
#include "platform/table/month_figures.h"
#include "platform/table/table.h"

std::vector<EntriesMonth> EntriesByMonth(const QDate& from, const QDate& to)
{
    const EntriesForRoutine entries;
    TTable* table = entries.Table();
    // This must come before the run, because the balances are read from the stored VrSaldo field.
    BringBalancesUpToDate(table);
    MonthFigures figures(
        *table, QStringLiteral("MovData"),
        {table->FieldByName(QStringLiteral("VrEntrada")), table->FieldByName(QStringLiteral("VrSaida"))},
        table->FieldByName(QStringLiteral("VrSaldo")));
    std::vector<EntriesMonth> months;
    // The sums follow the field list above: 0 is VrEntrada, 1 is VrSaida.
    for (const MonthFigures::Month& m : figures.Run(from, to))
        months.push_back({m.first, m.sums[0], m.sums[1], m.last});
    return months;
}

namespace {

const char* const kMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};

} // namespace

QString MonthName(const QDate& month)
{
    return QStringLiteral("%1/%2").arg(QLatin1String(kMonths[month.month() - 1])).arg(month.year());
}

QString AxisMonthName(const QDate& month)
{
    // Two digits, padded with zero: 2005 % 100 is 5, giving "jan/05".
    return QStringLiteral("%1/%2")
        .arg(QLatin1String(kMonths[month.month() - 1]))
        .arg(month.year() % 100, 2, 10, QLatin1Char('0'));
}
