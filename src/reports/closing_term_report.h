#pragma once
// The closing term ("Termo de Encerramento"): the opening term's page in the
// past tense, with the date of the last entry made in the book. The
// parameters come from the closing-term window (FTermoFecha), copied into
// the labels by the preview handler.
//
// The form is made at start-up and never shown.

#include "reports/term_report_form.h"

class TQRLabel;
class TQRPrinter;

class TFRelTermoFecha final : public TTermReportForm {
    Q_OBJECT

public:
    TFRelTermoFecha();

    TQRLabel* QRLabel20; // "Último Lançamento Efetuado em :"
    TQRLabel* QRLabel21; // date of the last entry

    // Copies the texts of the parameter window FTermoFecha into the labels.
    void CopyParameters();

private:
    // Handlers: connected in the constructor, called only by the report's own
    // events.
    // The texts copied, the parameter window closed, the preview hand-off.
    void QuickRep1Preview(TQRPrinter* sender);
};

extern TFRelTermoFecha* FRelTermoFecha;
