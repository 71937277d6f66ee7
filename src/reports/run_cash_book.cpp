#include "reports/run_cash_book.h"

#include "balances/balances_up_to_date.h"
#include "platform/forms/application.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/screen.h"
#include "platform/report/qr_label.h"
#include "platform/report/quick_rep.h"
#include "platform/errors/errors.h"
#include "platform/table/table.h"
#include "reports/book_seal.h"
#include "reports/cash_book_period.h"
#include "reports/cash_book_report.h"
#include "window_behaviours/open_window.h"

#include <QtGlobal>

#include <optional>

namespace {

struct TypedPeriod {
    std::optional<QDate> start;
    std::optional<QDate> end;
};

// The period the two boxes hold: both dates, or neither (the whole book);
// none when a box holds something that is not a date, or only one of them
// is blank.
std::optional<TypedPeriod> typedPeriod(const QString& start, const QString& end)
{
    try {
        TypedPeriod period{PeriodDate(start), PeriodDate(end)};
        if (period.start.has_value() == period.end.has_value())
            return period;
    } catch (const EConvertError&) {
        // not a date: no period
    }
    return std::nullopt;
}

} // namespace

void RunCashBookReport(TTable* table, TMaskEdit* startEdit, TMaskEdit* endEdit, TQRLabel* balanceLabel,
                       TQRLabel* startLabel, TQRLabel* endLabel, TQuickRep* report)
{
    Q_ASSERT(report == FRelLancamento->QuickRep1);
    // Step 1. The arrow comes back at the end, also when the preview request
    // is ignored because a build is running: no preview window shows then.
    const BusyCursor busy;
    // The boxes are read once; what they hold is a period of the book or not.
    const QString startText = startEdit->Text();
    const QString endText = endEdit->Text();
    const std::optional<TypedPeriod> period = typedPeriod(startText, endText);
    if (!period) {
        // Branch b. The table stands as a run leaves it before it reads the
        // period: unfiltered, reloaded, in date order.
        ReloadUnfiltered(table);
        table->SetIndexName(QStringLiteral("MovData"));
        Screen->SetCursor(crDefault);
        Application->MessageBox(QStringLiteral("O Valor do(s) campo(s) não é uma data válida"),
                                QStringLiteral("Alvorenta - erro"), MB_OK | MB_ICONERROR);
        startEdit->setFocus();
        return;
    }
    // Steps 2 to 11, or branch a for two blank boxes. A failure of the
    // stored entries here, or of the preview below, is no date error: it
    // passes on as it is.
    CashBookInputs inputs = PrepareCashBook(table, period->start, period->end);
    // The title prints the dates as typed (" 1/03/2001" stays so).
    inputs.startText = startText;
    inputs.endText = endText;
    balanceLabel->SetCaption(inputs.BroughtForwardText());
    startLabel->SetCaption(inputs.startText);
    endLabel->SetCaption(inputs.endText);
    FRelLancamento->SetPeriod(inputs);
    FRelLancamento->SetSeal(SealOfBook(*table, period->end.value_or(QDate())));
    // Step 12
    report->Preview();
}
