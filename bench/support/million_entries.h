#pragma once
// An installation of the program's four table files holding a million
// entries over ten years, for the benchmarks of the windows that read them
// all: typed in date order but for one in twenty typed a few days late,
// amounts in cents, one in two an amount in, the running balances stored
// as the balances tab leaves them (in date order, then entry number).

#include <QDate>
#include <QString>

#include <span>

inline constexpr int kMillionEntries = 1'000'000;
inline const QDate kMillionFirstDay(2016, 1, 1);
inline constexpr int kMillionDays = 3650;

// Makes the files in `folder` keyed with `password`, unless the entries
// file is there already; true when it made them.
bool MakeMillionEntries(const QString& folder, const QString& password);

// Makes the company's four tables at `place` (a folder or a server
// address, company_place.h) and loads the million entries into it in bulk;
// returns the seconds of that making and load alone, the entries having
// been drawn before.
double LoadMillionEntries(const QString& place, const QString& password);

// The histories the made-up entries are drawn from, each followed by a
// number where an entry is made.
std::span<const char* const> BenchHistories();
