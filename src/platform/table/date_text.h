#pragma once
// Dates as the program shows and reads them: always dd/mm/yyyy, whatever
// the system settings say, because several routines cut date texts at fixed
// places (day 1-2, month 4-5, year 7-10).

#include <QDate>
#include <QString>

// "05/03/2001"; the empty text for a null date.
QString DateToStr(const QDate& date);

// Reads day/month/year: one or two digits for day and month, four for the
// year, blanks around the text allowed. The empty (or all-blank) text gives a
// null date. Anything else that is not a calendar date raises EConvertError:
// "31/02/2001", "99/99/9999", "01/03/01", and an untouched date mask
// "  /  /    " (it holds separators, so it is not empty).
QDate StrToDate(const QString& text);

// Whether a date text holds nothing but blanks and slashes: a date box
// never typed in or emptied ("  /  /    "), or the empty text.
bool IsBlankDateText(const QString& text);
