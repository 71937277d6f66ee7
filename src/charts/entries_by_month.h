#pragma once
// The entries of a period month by month, as the charts show them: the
// amounts in and out of each month and the balance at its end, the running
// balance the entries store (brought up to date first, as for the book, so
// the chart and the book always agree).

#include "platform/table/money.h"

#include <QDate>

#include <vector>

struct EntriesMonth {
    QDate first; // the month's first day
    Money in;
    Money out;
    Money balance; // at the month's end
};

// Every month from the one of `from` to the one of `to`.
std::vector<EntriesMonth> EntriesByMonth(const QDate& from, const QDate& to);

// "mar/2024".
QString MonthName(const QDate& month);
// "mar/24", where room is short (the chart's axis).
QString AxisMonthName(const QDate& month);
