#pragma once
// Sample cash entries for a demonstration installation: a few years of a
// small shop's receipts and payments, in Portuguese, as a bookkeeper would
// type them: several entries on most working days, now and then one typed
// a few days late (so entry numbers do not follow the dates), the cash
// never running dry.

#include "platform/table/money.h"

#include <QDate>
#include <QString>

#include <vector>

struct DemoEntry {
    QDate date;
    QString history; // at most 80 characters
    QString docto;   // at most 8 characters, may be empty
    Money in;
    Money out;
};

// The entries from `first` to `last`, in the order they are typed (the
// order of their entry numbers). The same seed gives the same entries.
std::vector<DemoEntry> DemoEntries(const QDate& first, const QDate& last, quint32 seed);
