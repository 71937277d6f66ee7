#include "entries/daily_totals.h"

#include "balances/balances_up_to_date.h"
#include "entries/day_key.h"
#include "platform/forms/clock.h"
#include "platform/table/field.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/date_text.h"
#include "platform/table/filter_expression.h"
#include "platform/table/money.h"
#include "platform/table/table.h"
#include "window_behaviours/open_window.h"
#include "window_behaviours/show_status.h"

#include <QProgressBar>

#include <exception>

const QString kCreditLine = QStringLiteral("Alvorenta Informática - Fones (11) 5555-0142 / (11) 5555-0187");

namespace {

const QString kTotalDocument = QStringLiteral("TOTAL =>");

void advance(QProgressBar* bar)
{
    bar->setValue(bar->value() + 10);
}

// The sums of one group.
struct GroupSums {
    Money in;
    Money out;
};

QDate dateOfKey(int key)
{
    return QDate(key / 10000, key / 100 % 100, key % 100);
}

QString dateConstant(const QDate& date)
{
    return FilterConstant(DateToStr(date));
}

// A failed rebuild leaves an empty list rather than part of one that could
// pass for complete; when even that fails, the first error is the one told.
void dropPartialList(TTable* totals)
{
    try {
        totals->Close();
        totals->EmptyTable();
        totals->Open();
    } catch (const std::exception&) {
    }
}

void unfilter(TTable* entries)
{
    try {
        entries->SetFiltered(false);
        entries->SetFilter(QString());
    } catch (const std::exception&) {
    }
}

} // namespace

// Steps, with the progress bar's position after each [-> n]:
//  1. hourglass, bar at 0;
//  2. entries: filter emptied and off (a modified current entry is posted
//     first), closed, reopened [-> 10];
//  3. totals: closed, emptied, opened, closed; sums 0 [-> 20];
//  4. the entries of today and the previous calendar day, through the date
//     index, in the order of the entries' current index;
//  5. first pass: each of them dated today is added to the sums and copied
//     [-> 30];
//  6. today's TOTAL row: date, credit line, "TOTAL =>" [-> 40], sums, post
//     [-> 50];
//  7. totals closed, opened, closed; today's key and the previous day's
//     key, today's - 1 [-> 60];
//  8. on the first day of a month, the previous day's key from the table of
//     month starts [-> 70];
//  9. totals closed, opened, closed; sums 0 [-> 80];
// 10. second pass: each entry whose day key is the previous day's is added
//     to the sums and copied [-> 90];
// 11. the previous day's TOTAL row, dated the previous day [-> 100];
// 12. entries unfiltered again, at their end; totals active; 13. arrow;
// 14. status "Totais realizados com sucesso".
void BuildDailyTotals(QProgressBar* progressBar, TTable* entries, TField* entryDate, TField* entryIn, TField* entryOut,
                      TField* entryNumber, TField* entryHistory, TField* entryDocument, TTable* totals,
                      TField* totalDate, TField* totalIn, TField* totalOut, TField* totalBalance, TField* totalNumber,
                      TField* totalHistory, TField* totalDocument, QTimer* statusTimer, QLabel* statusLabel)
{
    GroupSums sums;
    // The two days' entries, read once for both passes (step 4).
    CopiedRows days;
    constexpr int kDate = 0, kIn = 1, kOut = 2, kNumber = 3, kHistory = 4, kDocument = 5;

    // Copies entry `row` of the two days into a new totals row and adds it to the sums.
    const auto copyEntry = [&](int row) {
        const Money in = Money::FromFloat(days.AsFloat(row, kIn));
        const Money out = Money::FromFloat(days.AsFloat(row, kOut));
        sums.in += in;
        sums.out += out;
        totals->Open();
        totals->Append();
        totalNumber->SetAsFloat(days.AsFloat(row, kNumber));
        totalDate->SetAsDateTime(days.AsDateTime(row, kDate));
        totalHistory->SetAsString(days.AsString(row, kHistory));
        totalDocument->SetAsString(days.AsString(row, kDocument));
        totalIn->SetAsMoney(in);
        totalOut->SetAsMoney(out);
        totalBalance->SetAsMoney(in - out);
        totals->Post();
    };
    // A TOTAL row is appended with its date, the credit line and "TOTAL =>"
    // first, and gets the sums and is posted after the bar's step between.
    const auto startTotal = [&](const QDate& date) {
        totals->Append();
        totalDate->SetAsDateTime(date);
        totalHistory->SetAsString(kCreditLine);
        totalDocument->SetAsString(kTotalDocument);
    };
    const auto finishTotal = [&] {
        totalIn->SetAsMoney(sums.in);
        totalOut->SetAsMoney(sums.out);
        totalBalance->SetAsMoney(sums.in - sums.out);
        totals->Post();
    };

    // Step 1; the arrow comes back at the end of the busy cursor's scope,
    // also on failure.
    const BusyCursor busy;
    progressBar->setValue(0);
    try {
        // The totals' closings between the steps commit once, after the
        // last row: a crash meanwhile leaves the list as it was, never half
        // of the new one.
        CloseCommitHold oneCommit;
        // Step 2
        ReloadUnfiltered(entries);
        advance(progressBar);

        // Step 3
        totals->Close();
        totals->EmptyTable();
        totals->Open();
        totals->Close();
        sums = GroupSums();
        advance(progressBar);

        // Step 4. Only the two days are read, by a range of dates that the
        // engine answers through the date index.
        const QDate today = Clock::Today();
        const int previousDayKey = PreviousDayKey(today);
        const QDate previousDay = dateOfKey(previousDayKey);
        entries->SetFilter("Data >= " + dateConstant(previousDay) + " and Data <= " + dateConstant(today));
        entries->SetFiltered(true);
        days = entries->CopyRows({entryDate, entryIn, entryOut, entryNumber, entryHistory, entryDocument});

        // Step 5
        for (int row = 0; row < days.RowCount(); ++row) {
            if (days.AsDateTime(row, kDate) == today)
                copyEntry(row);
        }
        advance(progressBar);

        // Step 6
        totals->Open();
        startTotal(today);
        advance(progressBar);
        finishTotal();
        advance(progressBar);

        // Steps 7 and 8: the previous day's key was worked out above.
        totals->Close();
        totals->Open();
        totals->Close();
        advance(progressBar);
        advance(progressBar);

        // Step 9
        totals->Close();
        totals->Open();
        totals->Close();
        sums = GroupSums();
        advance(progressBar);

        // Step 10
        for (int row = 0; row < days.RowCount(); ++row) {
            if (DayKey(days.AsDateTime(row, kDate)) == previousDayKey)
                copyEntry(row);
        }
        advance(progressBar);

        // Step 11
        totals->Close();
        totals->Open();
        startTotal(previousDay);
        finishTotal();
        oneCommit.Release();
        advance(progressBar);

        // Steps 12, 13, 14
        entries->SetFiltered(false);
        entries->SetFilter(QString());
        entries->Last();
        totals->SetActive(true);
        ShowStatus(statusTimer, statusLabel, QStringLiteral("Totais realizados com sucesso"));
    } catch (...) {
        dropPartialList(totals);
        unfilter(entries);
        progressBar->setValue(0);
        throw;
    }
}
