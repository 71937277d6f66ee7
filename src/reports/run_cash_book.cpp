#include "reports/run_cash_book.h"

#include "balances/balances_up_to_date.h"
#include "platform/forms/application.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/screen.h"
#include "platform/report/qr_label.h"
#include "platform/report/quick_rep.h"
#include "platform/table/date_text.h"
#include "platform/table/filter_expression.h"
#include "platform/table/money.h"
#include "platform/table/table.h"
#include "window_behaviours/open_window.h"

#include <exception>

namespace {

// The running balance of the last entry dated before `start`; 0 when no
// entry is. FindNearest has left the table on the first entry dated on or
// after `start`, or on the last entry when every entry is dated before it.
// Bringing forward the balance of an entry inside the period would count
// that entry twice on the book.
double balanceBefore(TTable* table, const QDate& start)
{
    if (table->RecordCount() == 0)
        return 0;
    if (table->FieldByName(QStringLiteral("Data"))->AsDateTime() >= start) {
        table->Prior();
        if (table->Bof())
            return 0; // the period starts on or before the first entry
    }
    return table->FieldByName(QStringLiteral("VrSaldo"))->AsFloat();
}

} // namespace

void RunCashBookReport(TTable* table, TMaskEdit* startEdit, TMaskEdit* endEdit, TQRLabel* balanceLabel,
                       TQRLabel* startLabel, TQRLabel* endLabel, TQuickRep* report)
{
    // Step 1. The arrow comes back at the end, also when the preview request
    // is ignored because a build is running: no preview window shows then.
    const BusyCursor busy;
    const QString start = startEdit->Text();
    const QString end = endEdit->Text();
    // The book prints every entry's running balance and brings one forward:
    // entries typed or changed since the balances were last worked out must
    // not print stale ones. A failure here is no date error: it passes on.
    // Steps 2 to 4 come with it: the table is left unfiltered, reopened.
    BringBalancesUpToDate(table);
    try {
        table->SetIndexName(QStringLiteral("MovData"));
        // Steps 5 to 8
        table->FindNearest(start);
        balanceLabel->SetCaption(FloatToStr(RoundMoney(balanceBefore(table, StrToDate(start)))));
        startLabel->SetCaption(start);
        endLabel->SetCaption(end);
        // Steps 9 to 12
        table->First();
        // The dates go in as quoted constants: whatever the boxes hold, each
        // stays one constant of the period, never a piece of the expression.
        table->SetFilter("Data >= " + FilterConstant(start) + "and Data <= " + FilterConstant(end));
        table->SetFiltered(true);
        report->Preview();
    } catch (const std::exception&) {
        if (IsBlankDateText(start) && IsBlankDateText(end)) {
            // Branch a
            balanceLabel->SetCaption(QStringLiteral("Não Tem"));
            startLabel->SetCaption(start);
            endLabel->SetCaption(end);
            report->Preview();
            return;
        }
        // Branch b
        Screen->SetCursor(crDefault);
        Application->MessageBox(QStringLiteral("O Valor do(s) campo(s) não é uma data válida"),
                                QStringLiteral("Alvorenta - erro"), MB_OK | MB_ICONERROR);
        startEdit->setFocus();
    }
}
