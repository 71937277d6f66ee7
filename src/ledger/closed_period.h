#pragma once
// The closing date of an installation: every entry dated on or before it
// belongs to a closed period and stays as printed (entries_watcher.h
// refuses any change to it). The date only moves forward, except by a
// reopening, which is recorded with its reason. A file without the
// closing's table (an older installation) has nothing closed.

#include <QDate>
#include <QString>
#include <QStringList>

class ExtraTables;
class TTable;

// The closing date; a null date when nothing is closed.
QDate ClosedThrough(const TTable& entries);
QDate ClosedThroughOf(ExtraTables& file);
// The closing date of the installation in the folder, read without writing
// with the first of the passwords that opens its entries file.
QDate ClosedThroughIn(const QString& dir, const QStringList& passwords);

// Raises EClosedPeriod (closed_period_error.h) when a new entry dated
// `date` would belong to the closed period: the check an import makes for
// each date before it writes.
void RequireOpenDate(const TTable& entries, const QDate& date);

// "O lançamento 123 de 05/03/2025 pertence a um período fechado (até
// 31/03/2025). Para corrigir, faça um estorno."
QString ClosedEntryText(qint64 number, const QDate& date, const QDate& through);
// The same for a new entry, or an entry moved into the period, by its date.
QString ClosedDateText(const QDate& date, const QDate& through);
// "31/03/2025"
QString DayText(const QDate& date);
