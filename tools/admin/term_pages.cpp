#include "term_pages.h"

#include "report_capture.h"

#include "platform/forms/form.h"
#include "platform/forms/mask_edit.h"
#include "platform/report/quick_rep.h"
#include "reports/closing_term_report.h"
#include "reports/closing_term_window.h"
#include "reports/opening_term_report.h"
#include "reports/opening_term_window.h"

#include <QLineEdit>

namespace {

// The report's run without a preview window, once all its pages are built.
std::shared_ptr<TQRPrinter> builtPages(TQuickRep* report)
{
    const std::shared_ptr<TQRPrinter> store = report->BuildPages();
    WaitForAllPages(store);
    return store;
}

std::shared_ptr<TQRPrinter> openingTerm(const TermParameters& p)
{
    if (!FTermoAber)
        FTermoAber = MakeForm<TFTermoAber>();
    FTermoAber->Edit1->setText(p.order);
    FTermoAber->Edit2->setText(p.firstSheet);
    FTermoAber->Edit3->setText(p.lastSheet);
    FTermoAber->MaskEdit1->SetText(p.date);
    FRelTermoAber->CopyParameters();
    return builtPages(FRelTermoAber->QuickRep1);
}

std::shared_ptr<TQRPrinter> closingTerm(const TermParameters& p)
{
    if (!FTermoFecha)
        FTermoFecha = MakeForm<TFTermoFecha>();
    FTermoFecha->Edit3->setText(p.order);
    FTermoFecha->Edit2->setText(p.firstSheet);
    FTermoFecha->Edit1->setText(p.lastSheet);
    FTermoFecha->MaskEdit2->SetText(p.date);
    FTermoFecha->ProposeLastEntryDate();
    FRelTermoFecha->CopyParameters();
    return builtPages(FRelTermoFecha->QuickRep1);
}

} // namespace

std::shared_ptr<TQRPrinter> BuildTermPages(TermKind kind, const TermParameters& parameters)
{
    return kind == TermKind::Opening ? openingTerm(parameters) : closingTerm(parameters);
}
