/*
 * Lays out the closing term and fills it from the window FTermoFecha. The constructor builds the
 * title, adds the two labels for the last entry's date and then builds the body, with title and
 * body placed by kClosingPlaces. The labels get their real texts only when a preview is asked for.
 */
#include "reports/closing_term_report.h"

#include "platform/forms/mask_edit.h"
#include "platform/report/qr_label.h"
#include "platform/report/quick_rep.h"
#include "reports/closing_term_window.h"
#include "reports/preview_handoff.h"

#include <QLineEdit>

#include <functional>

TFRelTermoFecha* FRelTermoFecha = nullptr;

namespace {

// Designated initializers must follow the order in which TermPlaces declares its members.
const TermPlaces kClosingPlaces{
    .titleBandHeight = 26.19,
    .bookTitleTop = 0.53,
    .title = QStringLiteral("Termo de Encerramento"),
    .titleTop = 8.47,
    .titleWidth = 88.64,
    .orderNumberLeft = 120.65,
    .orderTop = 16.40,
    .purpose = QStringLiteral("que serviu para os lançamentos de pagamentos e recebimentos do contribuinte "
                              "identificado a seguir :"),
    .purposeWidth = 177.01,
    .fieldLefts = {46.57, 26.72, 21.17, 105.83, 173.83, 61.38, 27.52, 137.85},
    .dateLeft = 168.01,
};

} // namespace

TFRelTermoFecha::TFRelTermoFecha()
{
    buildTitle(kClosingPlaces);
    // Overlaps the lowest 1.3 mm of QRLabel19's box and, printing later,
    // covers that strip.
    QRLabel20 = AddTermLabel(TitleBand1, "QRLabel20", "Último Lançamento Efetuado em :", 67.73, 21.17, 60.33, 5.29);
    QRLabel21 = AddTermLabel(TitleBand1, "QRLabel21", "QRLabel21", 133.35, 21.17, 20.90, 5.29);
    buildBody(kClosingPlaces);
    QuickRep1->SetOnPreview(std::bind_front(&TFRelTermoFecha::QuickRep1Preview, this));
}

// FTermoFecha must have been made before the first preview.
void TFRelTermoFecha::CopyParameters()
{
    QRLabel16->SetCaption(FTermoFecha->Edit1->text());
    QRLabel21->SetCaption(FTermoFecha->MaskEdit1->Text());
    QRLabel18->SetCaption(FTermoFecha->Edit3->text());
    // Edit1 fills two labels, this one and QRLabel16, so both change together.
    QRLabel14->SetCaption(FTermoFecha->Edit1->text());
    QRLabel17->SetCaption(FTermoFecha->MaskEdit2->Text());
    QRLabel15->SetCaption(FTermoFecha->Edit2->text());
}

void TFRelTermoFecha::QuickRep1Preview(TQRPrinter* sender)
{
    // The entries are copied before the window closes and before the hand-off, so the preview is
    // handed over with its captions set.
    CopyParameters();
    FTermoFecha->Close();
    HandOffPreview(sender);
}
