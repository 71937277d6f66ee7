/*
 * Times the cash book from the request to its first preview page, then lets the rest be built and
 * clears the preview away. VisualizaToFirstPage must run first: FinishPreview uses the FVisualiza
 * it left, and sets it back to null so that the next timing waits for a new preview.
 */
#include "support/cash_book_steps.h"

#include "data/entries_for_routine.h"
#include "platform/forms/mask_edit.h"
#include "platform/report/page_store.h"
#include "platform/report/qr_preview.h"
#include "platform/report/quick_rep.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"
#include "reports/run_cash_book.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Null until the preview window exists, so the wait below tests this before asking for a page
// count.
TQRPrinter* shownStore()
{
    return FVisualiza ? FVisualiza->QRPreview1->QRPrinter() : nullptr;
}

} // namespace

double VisualizaToFirstPage(const QString& from, const QString& to)
{
    TMaskEdit startEdit, endEdit;
    startEdit.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    endEdit.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    startEdit.SetText(from);
    endEdit.SetText(to);
    QElapsedTimer clock;
    clock.start();
    {
        const EntriesForRoutine entries; // as the windows ask for the book
        RunCashBookReport(entries.Table(), &startEdit, &endEdit, FRelLancamento->QRLabel11, FRelLancamento->QRLabel9,
                          FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
    }
    // Without handling events, as the preview's first page is shown.
    while (!shownStore() || shownStore()->PageCount() < 1)
        ;
    return double(clock.nsecsElapsed()) / 1e9;
}

void FinishPreview()
{
    while (FRelLancamento->QuickRep1->Building())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    FVisualiza->close();
    // Carries out at once the deletions left to the event loop, before the pointer is dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FVisualiza = nullptr;
}
