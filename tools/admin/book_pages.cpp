/*
 * Runs the program's own cash book report without its period window: the dates go into two date
 * boxes, the first sheet is set, and the report runs under CapturePages, whose result is returned.
 * FRelLancamento and FTabelas must already exist, as both are dereferenced here.
 */
#include "book_pages.h"

#include "report_capture.h"

#include "data/tabelas.h"
#include "platform/forms/layout_parts.h"
#include "platform/forms/mask_edit.h"
#include "reports/cash_book_report.h"
#include "reports/run_cash_book.h"

#include <QWidget>

std::shared_ptr<TQRPrinter> BuildCashBookPages(const QString& from, const QString& to, int firstSheet)
{
    // The period window's two date boxes, made as it makes them, never shown.
    QWidget window;
    TMaskEdit* start = NewDateEdit(&window, QRect(96, 16, 81, 21));
    TMaskEdit* end = NewDateEdit(&window, QRect(320, 16, 81, 21));
    start->SetText(from);
    end->SetText(to);
    FRelLancamento->SetFirstSheet(firstSheet);
    return CapturePages(FRelLancamento->QuickRep1, [&] {
        RunCashBookReport(FTabelas->LancamentoTbl, start, end, FRelLancamento->QRLabel11, FRelLancamento->QRLabel9,
                          FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
    });
}
