#pragma once
// Closing a period and reopening it. Closing through a date seals every
// entry dated on or before it (ledger/seal.h); from then on those entries
// stay as printed, and a mistake among them is corrected by a reversal
// (reversal.h). The closing date only moves forward; reopening, back to an
// earlier date, needs a reason, and both need a login password. Each is
// recorded in the record of changes, in the transaction that makes it.

#include "platform/table/money.h"

#include <QDate>
#include <QString>

class TTable;

// What a closing through a date would newly close: the entries dated after
// the current closing date (any date when none) up to it.
struct ClosingPreview {
    QDate through;
    QDate closedBefore; // the current closing date; null when nothing is closed
    QDate lastDate;     // of the last of those entries; null when there is none
    qint64 entries = 0;
    Money in, out;
    Money balance; // the running balance after the last entry dated on or before `through`
};

// Brings the running balances up to date first (balances_up_to_date.h). A
// date on or before the closing date newly closes nothing: no entries.
ClosingPreview PreviewClosing(TTable* entries, const QDate& through);

// Raises Exception, closing nothing, for a wrong password (EWrongPassword,
// login_password.h) or a date that is not after the closing date; brings the balances up to date, then closes.
// Returns the seal (64 hexadecimal digits).
QString ClosePeriod(TTable* entries, TTable* passwords, const QDate& through, const QString& password);

// Leaves closed only what is dated on or before `through` (earlier than the
// closing date; a null date reopens everything). Raises Exception for a
// wrong password (EWrongPassword), a blank reason or a date not before the
// closing date.
void ReopenPeriod(TTable* entries, TTable* passwords, const QDate& through, const QString& reason,
                  const QString& password);
