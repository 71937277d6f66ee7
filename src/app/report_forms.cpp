#include "app/report_forms.h"

// The preview window and the report forms are added here as their windows
// are written: Application->CreateForm(FVisualiza), then FRelLancamento,
// FRelTermoAber and FRelTermoFecha, in this order.
void createReportForms() {}
