#pragma once
// The cash book of a period, from values: the entries table made ready for
// the report and what the report's title block prints, worked out from two
// dates. No box and no label takes part: the windows' routine
// (RunCashBookReport) reads its boxes once and calls this, and the admin
// tool calls it with the dates of its options.
//
// The table is the book's rows: after the step it stands in date order
// ("MovData"), filtered to the period, and the report reads it as it stands.

#include "platform/table/money.h"

#include <QDate>
#include <QString>

#include <optional>

class TTable;

// What the report's title block prints for one run.
struct CashBookInputs {
    QString startText;                   // the period's first day, dd/mm/yyyy; a blank date for the whole book
    QString endText;                     // the period's last day, the same way
    std::optional<Money> broughtForward; // the running balance before the period; none for the whole book

    // The balance brought forward as the title prints it: the general number
    // form ("1234,5", "0", "-80"), or "Não Tem" for the whole book.
    QString BroughtForwardText() const;
};

// A date box's text as a date of the period: none when the box is blank
// (never typed in, or emptied); EConvertError when it holds something that
// is not a date ("31/02/2001", "1 /03/2001").
std::optional<QDate> PeriodDate(const QString& text);

// Makes the table ready for the book of the period from `start` to `end`,
// both included, in this order:
//   1. the running balances brought up to date (BringBalancesUpToDate),
//      which leaves the table unfiltered and reloaded; an error there
//      passes on as it is;
//   2. index "MovData";
//   3. with both dates: the balance brought forward is the running balance
//      of the last entry dated before `start`, 0 when none is (an empty
//      table, or a period starting on or before the first entry); then the
//      filter Data >= '<start>'and Data <= '<end>' is switched on. An end
//      before the start is not refused: the period is empty.
//   4. with neither: the whole book, unfiltered, nothing brought forward.
// Both dates or neither: a period open at one end is no period of the book.
CashBookInputs PrepareCashBook(TTable* table, const std::optional<QDate>& start, const std::optional<QDate>& end);
