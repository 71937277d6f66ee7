#pragma once
// Today's date and the current time, as every part of the program reads
// them. Tests pin them to a fixed moment.

#include <QDate>
#include <QDateTime>

namespace Clock {

QDate Today();
QDateTime Now();

// Tests: from now on Today() and Now() give this moment.
void Pin(const QDateTime& moment);

} // namespace Clock
