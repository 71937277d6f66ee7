#pragma once
// The seals of the closed periods. Closing through a date takes the digest
// of every entry it newly closes (dated after the previous closing date, or
// any date for the first, up to and including the new one: the SHA-256 of
// its canonical form, entry_values.h), keeps each digest by the entry's
// number (lc_seal_entries), and seals them: the seal is the SHA-256, in
// hexadecimal, of the previous closing's seal (64 zeros for the first)
// followed by those digests in date and number order. Each seal so covers
// every entry closed through its date, and its record in the chain of
// changes (change_log.h) covers the seal.
//
// Reopening through an earlier date retires every closing after it; when
// the date is later than the last closing that stays, the entries up to it
// are closed again at once, with a seal of their own.

#include "ledger/change_kind.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

class ExtraTables;
class TTable;

struct Closing {
    qint64 id = 0;
    QDate through;
    QByteArray seal; // 64 hexadecimal digits
    qint64 entries = 0;
    qint64 audit = 0;    // the record that made it
    qint64 reopened = 0; // the record that reopened it; 0 while it stands
};

// Every closing of the file, in the order they were made; none in an older file.
QList<Closing> ClosingsOf(ExtraTables& file);
// Those that stand, by date.
QList<Closing> StandingClosings(ExtraTables& file);

// The seal after `previous` (hexadecimal) of the digests given, in order.
QByteArray SealOfDigests(const QByteArray& previous, const QList<QByteArray>& digests);
// "fechado até 31/03/2025; 12 lançamentos; selo <64 digits>", the record of a closing.
QString ClosingRecordText(const Closing& closing);

// Closes through the date, which must come after the closing date: the
// digests, the seal, the record (with the detail) and the closing, in the
// file's current transaction. Returns it.
Closing SealThrough(ExtraTables& file, const QDate& through, const QString& detail);
// Reopens back to the date, which must come before the closing date (a
// null date: nothing stays closed), recording the reason.
void ReopenThrough(ExtraTables& file, const QDate& through, const QString& reason);

// The seal of the standing closing that covers the date (the first whose
// closing date is on or after it); empty when the date is not closed.
QString SealOf(const TTable& entries, const QDate& date);
