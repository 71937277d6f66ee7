#pragma once
// The posting dates of a bank statement, as the bank wrote them: the day
// written is the day kept, whatever time or time zone follows it (a time
// zone applied would move a midnight posting to the day before).

#include <QDate>
#include <QStringView>

#include <optional>

// An OFX date: "YYYYMMDD", then perhaps the time and a zone
// ("20240105120000.000[-3:BRT]"), which are not read.
std::optional<QDate> ParseOfxDate(QStringView text);

// A CSV date: "dd/mm/yyyy" (or with '-' or '.'), "yyyy-mm-dd" (or with
// '/'), a two-digit year being of this century; a time after a blank or a
// 'T' is not read.
std::optional<QDate> ParseCsvDate(QStringView text);
