#pragma once
// The opening term ("Termo de Abertura"): one page stating how many numbered
// sheets the book holds, from which number to which, whose payments and
// receipts it records (the company's identification from the company
// table), the book's order number and opening date, and two signature
// lines. The parameters come from the opening-term window (FTermoAber),
// copied into the labels by the preview handler.
//
// The form is made at start-up and never shown.

#include "reports/term_report_form.h"

class TQRPrinter;

class TFRelTermoAber final : public TTermReportForm {
    Q_OBJECT

public:
    TFRelTermoAber();

    // Copies the texts of the parameter window FTermoAber into the labels.
    void CopyParameters();

private:
    // Handlers: connected in the constructor, called only by the report's own
    // events.
    // The texts copied, the parameter window closed, the preview hand-off.
    void QuickRep1Preview(TQRPrinter* sender);
};

extern TFRelTermoAber* FRelTermoAber;
