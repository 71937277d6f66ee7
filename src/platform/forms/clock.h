#pragma once
// Today's date and the current time, as every part of the program reads
// them. Tests pin them to a fixed moment.

#include <QDate>
#include <QDateTime>

namespace Clock {

QDate today();
QDateTime now();

// Tests: from now on today() and now() give this moment; unpin() goes back
// to the system clock.
void pin(const QDateTime& moment);
void unpin();

} // namespace Clock
