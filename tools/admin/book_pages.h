#pragma once
// The pages of the cash book for a period, as the period window's
// "Visualiza" builds them for the two dates typed: the entries table made
// ready for the period (PrepareCashBook), the report's title block filled,
// the pages numbered from `firstSheet`, built without a preview window.

#include <QString>

#include <memory>

class TQRPrinter;

// `from` and `to` as a date box holds them ("01/03/2001"): both dates, or
// both blank for the whole book; EConvertError for a text that is not a
// date. Needs a ReportSession. nullptr when a run of the report is
// building already.
std::shared_ptr<TQRPrinter> BuildCashBookPages(const QString& from, const QString& to, int firstSheet);
