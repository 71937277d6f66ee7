#include "entries/day_key.h"

namespace {

// The first day of each month, as its day-and-month number (the month's
// characters followed by the day's: 301 on 1 March), with the last day of
// the month before it. February's last day is 28, 29 in a leap year.
struct MonthStart {
    int dayAndMonth;   // mmdd of the first day of the month
    int previousMonth; // month of the day before
    int previousDay;   // day of the day before
};

constexpr MonthStart kMonthStarts[] = {
    {101, 12, 31}, {201, 1, 31}, {301, 2, 28}, {401, 3, 31},  {501, 4, 30},   {601, 5, 31},
    {701, 6, 30},  {801, 7, 31}, {901, 8, 31}, {1001, 9, 30}, {1101, 10, 31}, {1201, 11, 30},
};

} // namespace

// The digits of the text dd/mm/yyyy, rearranged and read as a number, are
// those of year * 10000 + month * 100 + day: the number is formed directly,
// as it is for every entry of a large table.
std::optional<int> DayKey(const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    return date.year() * 10000 + date.month() * 100 + date.day();
}

int PreviousDayKey(const QDate& today)
{
    const int dayAndMonth = today.month() * 100 + today.day();
    for (const MonthStart& start : kMonthStarts) {
        if (start.dayAndMonth != dayAndMonth)
            continue;
        const int year = start.previousMonth == 12 ? today.year() - 1 : today.year();
        const int day = start.previousMonth == 2 && QDate::isLeapYear(year) ? 29 : start.previousDay;
        return year * 10000 + start.previousMonth * 100 + day;
    }
    return *DayKey(today) - 1;
}
