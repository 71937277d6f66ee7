#include "entries/daily_totals.h"

#include "app/show_status.h"
#include "entries/day_key.h"
#include "entries/rows_in_order.h"
#include "platform/forms/clock.h"
#include "platform/forms/screen.h"
#include "platform/table/field.h"
#include "platform/table/money.h"
#include "platform/table/table.h"

#include <QProgressBar>

const QString kCreditLine = QStringLiteral("Alvorenta Informática - Fones (11) 5555-0142 / (11) 5555-0187");

namespace {

const QString kTotalDocument = QStringLiteral("TOTAL =>");

// The date of the second TOTAL row when the second pass copies nothing.
const QDate kNoDateCopied(1, 1, 1);

void advance(QProgressBar* bar)
{
    bar->setValue(bar->value() + 10);
}

// The sums of one group.
struct GroupSums {
    double in = 0;
    double out = 0;
};

} // namespace

// Steps, with the progress bar's position after each [-> n]:
//  1. last copied date := 01/01/0001;
//  2. hourglass, bar at 0;
//  3. entries: filter emptied and off (a modified current entry is posted
//     first), closed, reopened [-> 10];
//  4. totals: closed, emptied, opened, closed; entries: first; sums 0 [-> 20];
//  5. first pass: each entry dated today is added to the sums and copied
//     [-> 30];
//  6. today's TOTAL row: date, credit line, "TOTAL =>" [-> 40], sums, post
//     [-> 50];
//  7. totals closed, opened, closed; entries: first; today's key and the
//     previous day's key, today's - 1 [-> 60];
//  8. on the first day of a month, the previous day's key from the table of
//     month starts [-> 70];
//  9. totals closed, opened, closed; sums 0 [-> 80];
// 10. second pass: each entry whose day key is the previous day's is added
//     to the sums, dates the last copied date and is copied; an entry
//     without a date has no day key and is passed over [-> 90];
// 11. the previous day's TOTAL row, dated the last copied date [-> 100];
// 12. totals active; 13. arrow; 14. status "Totais realizados com sucesso".
void BuildDailyTotals(QProgressBar* progressBar, TTable* entries, TField* entryDate, TField* entryIn,
                      TField* entryOut, TField* entryNumber, TField* entryHistory, TField* entryDocument,
                      TTable* totals, TField* totalDate, TField* totalIn, TField* totalOut, TField* totalBalance,
                      TField* totalNumber, TField* totalHistory, TField* totalDocument, QTimer* statusTimer,
                      QLabel* statusLabel)
{
    GroupSums sums;

    // Copies the current entry into a new totals row and adds it to the sums.
    const auto copyEntry = [&] {
        const double in = entryIn->AsFloat();
        const double out = entryOut->AsFloat();
        sums.in = RoundMoney(sums.in + in);
        sums.out = RoundMoney(sums.out + out);
        totals->Open();
        totals->Append();
        totalNumber->SetAsFloat(entryNumber->AsFloat());
        totalDate->SetAsDateTime(entryDate->AsDateTime());
        totalHistory->SetAsString(entryHistory->AsString());
        totalDocument->SetAsString(entryDocument->AsString());
        totalIn->SetAsFloat(in);
        totalOut->SetAsFloat(out);
        totalBalance->SetAsFloat(RoundMoney(in - out));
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
        totalIn->SetAsFloat(sums.in);
        totalOut->SetAsFloat(sums.out);
        totalBalance->SetAsFloat(RoundMoney(sums.in - sums.out));
        totals->Post();
    };

    // Step 1
    QDate lastCopied = kNoDateCopied;
    // Step 2
    Screen->SetCursor(crHourGlass);
    progressBar->setValue(0);
    try {
        // Step 3
        entries->SetFilter(QString());
        entries->SetFiltered(false);
        entries->Close();
        entries->Open();
        advance(progressBar);

        // Step 4
        totals->Close();
        totals->EmptyTable();
        totals->Open();
        totals->Close();
        entries->First();
        sums = GroupSums();
        advance(progressBar);

        // Step 5. Both passes walk the entries in the current order; their
        // dates come in one read, so only the entries a pass copies are read
        // from the file.
        const QDate today = Clock::today();
        const RowsInOrder dates = ReadRowsInOrder(entries, {entryDate});
        const auto dateAt = [&](size_t position) { return dates.rows.AsDateTime(dates.rowAt[position], 0); };
        for (size_t p = 0; p < dates.rowAt.size(); ++p, entries->Next()) {
            if (dateAt(p) == today)
                copyEntry();
        }
        advance(progressBar);

        // Step 6
        totals->Open();
        startTotal(today);
        advance(progressBar);
        finishTotal();
        advance(progressBar);

        // Step 7
        totals->Close();
        totals->Open();
        totals->Close();
        entries->First();
        advance(progressBar);

        // Step 8
        const int previousDayKey = PreviousDayKey(today);
        advance(progressBar);

        // Step 9
        totals->Close();
        totals->Open();
        totals->Close();
        sums = GroupSums();
        advance(progressBar);

        // Step 10
        for (size_t p = 0; p < dates.rowAt.size(); ++p, entries->Next()) {
            const QDate date = dateAt(p);
            if (DayKey(date) == previousDayKey) {
                lastCopied = date;
                copyEntry();
            }
        }
        advance(progressBar);

        // Step 11
        totals->Close();
        totals->Open();
        startTotal(lastCopied);
        finishTotal();
        advance(progressBar);

        // Steps 12, 13, 14
        totals->SetActive(true);
        Screen->SetCursor(crDefault);
        ShowStatus(statusTimer, statusLabel, QStringLiteral("Totais realizados com sucesso"));
    } catch (...) {
        Screen->SetCursor(crDefault);
    }
}
