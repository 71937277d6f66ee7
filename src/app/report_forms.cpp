/*
 * Has the application make the preview window, then the three report forms; an exception from one
 * leaves the later ones unmade.
 */
#include "app/report_forms.h"

#include "platform/forms/application.h"
#include "reports/cash_book_report.h"
#include "reports/closing_term_report.h"
#include "reports/opening_term_report.h"
#include "reports/preview_window.h"

void createReportForms()
{
    Application->CreateForm(FVisualiza);
    Application->CreateForm(FRelLancamento);
    Application->CreateForm(FRelTermoAber);
    Application->CreateForm(FRelTermoFecha);
}
