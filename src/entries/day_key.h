#pragma once
// Day keys of the daily totals: the number yyyymmdd of a date, formed from
// its text dd/mm/yyyy by joining characters 7-10 (year), 4-5 (month) and 1-2
// (day): 15/03/2024 has the key 20240315. Comparing keys as numbers compares
// the dates.

#include <QDate>
#include <optional>

// The key of a date; none for an empty date, whose text is empty.
std::optional<int> DayKey(const QDate& date);

// The key of the day before `today`: today's key - 1, except on the first
// day of a month, where the table of month starts gives the last day of the
// previous month (29 February in a leap year).
int PreviousDayKey(const QDate& today);
