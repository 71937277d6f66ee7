#pragma once
// The number settings amounts are shown and read with: the system's, except
// where the system has none (the C or POSIX locale of a bare machine or a
// service account), where the Brazilian ones hold, "1.850,00", since the
// program and the book it keeps are Brazilian.

#include <QLocale>

// The settings to use under the given system settings.
QLocale NumberLocaleFor(const QLocale& system);

// NumberLocaleFor(QLocale::system()), worked out once.
const QLocale& NumberLocale();
