/*
 * Lays out the opening term from one set of places and fills it in when a preview runs. The
 * constructor gives the places to the inherited builders and hooks the preview event; the handler
 * then copies the typed texts, closes the parameter window and hands over the pages.
 */
#include "reports/opening_term_report.h"

#include "platform/forms/mask_edit.h"
#include "platform/report/qr_label.h"
#include "platform/report/quick_rep.h"
#include "reports/opening_term_window.h"
#include "reports/preview_handoff.h"

#include <QLineEdit>

#include <functional>

TFRelTermoAber* FRelTermoAber = nullptr;

namespace {

const TermPlaces kOpeningPlaces{
    .titleBandHeight = 24.08,
    .bookTitleTop = 2.12,
    .title = QStringLiteral("Termo de Abertura"),
    .titleTop = 10.58,
    .titleWidth = 68.53,
    .orderNumberLeft = 118.53,
    .orderTop = 18.52,
    .purpose = QStringLiteral("que servirá para os lançamentos de pagamentos e recebimentos do contribuinte "
                              "identificado a seguir :"),
    .purposeWidth = 178.59,
    .fieldLefts = {44.45, 24.61, 19.05, 105.83, 173.83, 59.27, 25.40, 135.73},
    .dateLeft = 165.89,
};

} // namespace

TFRelTermoAber::TFRelTermoAber()
{
    buildTitle(kOpeningPlaces);
    buildBody(kOpeningPlaces);
    QuickRep1->SetOnPreview(std::bind_front(&TFRelTermoAber::QuickRep1Preview, this));
}

void TFRelTermoAber::CopyParameters()
{
    QRLabel18->SetCaption(FTermoAber->Edit1->text());
    QRLabel15->SetCaption(FTermoAber->Edit2->text());
    // The last sheet number is printed in two places of the text, so both labels take it from
    // Edit3.
    QRLabel14->SetCaption(FTermoAber->Edit3->text());
    QRLabel16->SetCaption(FTermoAber->Edit3->text());
    QRLabel17->SetCaption(FTermoAber->MaskEdit1->Text());
}

void TFRelTermoAber::QuickRep1Preview(TQRPrinter* sender)
{
    CopyParameters();
    // Closing gives the main window back before the preview window opens with it as owner.
    FTermoAber->Close();
    HandOffPreview(sender);
}
