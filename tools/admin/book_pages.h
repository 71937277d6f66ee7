#pragma once
// The pages of the cash book for a period, as the period window's
// "Visualiza" builds them: RunCashBookReport on the entries table with the
// two dates as typed, the pages numbered from `firstSheet`.

#include <QString>

#include <memory>

class TQRPrinter;

// Needs a ReportSession. nullptr when the program refused the period (its
// message box is kept by the session).
std::shared_ptr<TQRPrinter> BuildCashBookPages(const QString& from, const QString& to, int firstSheet);
