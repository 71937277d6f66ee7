/*
 * Fills the report form that the application shares, in the way the period window does, and
 * returns the pages built from it. The title captions, period, seal and first sheet number are set
 * before BuildPages runs, because the pages are built from them.
 */
#include "book_pages.h"

#include "report_capture.h"

#include "data/tabelas.h"
#include "platform/report/qr_label.h"
#include "platform/report/quick_rep.h"
#include "reports/book_seal.h"
#include "reports/cash_book_period.h"
#include "reports/cash_book_report.h"

std::shared_ptr<TQRPrinter> BuildCashBookPages(const QString& from, const QString& to, int firstSheet)
{
    // The title block as the period window's "Visualiza" fills it, then the
    // report's run without a preview window.
    const CashBookInputs period = PrepareCashBook(FTabelas->LancamentoTbl, PeriodDate(from), PeriodDate(to));
    FRelLancamento->QRLabel11->SetCaption(period.BroughtForwardText());
    FRelLancamento->QRLabel9->SetCaption(period.startText);
    FRelLancamento->QRLabel10->SetCaption(period.endText);
    FRelLancamento->SetPeriod(period);
    // A blank end text gives no date, so the seal is then asked for with a null QDate.
    FRelLancamento->SetSeal(SealOfBook(*FTabelas->LancamentoTbl, PeriodDate(to).value_or(QDate())));
    FRelLancamento->SetFirstSheet(firstSheet);
    const std::shared_ptr<TQRPrinter> store = FRelLancamento->QuickRep1->BuildPages();
    WaitForAllPages(store);
    return store;
}
