#include "reports/closing_term_report.h"

#include "platform/forms/mask_edit.h"
#include "platform/report/qr_label.h"
#include "platform/report/quick_rep.h"
#include "reports/closing_term_window.h"
#include "reports/company_document.h"
#include "reports/data_module_binding.h"
#include "reports/preview_handoff.h"
#include "reports/term_layout.h"

#include <QLineEdit>

#include <functional>

TFRelTermoFecha* FRelTermoFecha = nullptr;

TFRelTermoFecha::TFRelTermoFecha()
{
    QuickRep1 = new TQuickRep(this);
    SetUpTermReport(QuickRep1);
    QuickRep1->SetDataSet(DataModuleTable(&TFTabelas::EmpresaTbl));

    TitleBand1 = QuickRep1->AddBand(TQRBandType::rbTitle, "TitleBand1");
    TitleBand1->SetHeight(26.19);
    QRLabel1 = AddTermTitle(TitleBand1, "QRLabel1", "Livro Caixa ", 0.53, 43.92);
    QRLabel2 = AddTermTitle(TitleBand1, "QRLabel2", "Termo de Encerramento", 8.47, 88.64);
    QRLabel18 = AddTermLabel(TitleBand1, "QRLabel18", "QRLabel18", 120.65, 16.40, 20.90);
    QRLabel19 = AddTermLabel(TitleBand1, "QRLabel19", "Número de Ordem :", 80.17, 16.40, 35.45);
    // Overlaps the lowest 1.3 mm of QRLabel19's box and, printing later,
    // covers that strip.
    QRLabel20 = AddTermLabel(TitleBand1, "QRLabel20", "Último Lançamento Efetuado em :", 67.73, 21.17, 60.33, 5.29);
    QRLabel21 = AddTermLabel(TitleBand1, "QRLabel21", "QRLabel21", 133.35, 21.17, 20.90, 5.29);

    ColumnHeaderBand1 = QuickRep1->AddBand(TQRBandType::rbColumnHeader, "ColumnHeaderBand1");
    ColumnHeaderBand1->SetHeight(105.83);
    QRLabel3 = AddTermLabel(ColumnHeaderBand1, "QRLabel3", kSheetsSentence, 2.12, 4.23, 158.49);
    QRLabel4 = AddTermLabel(ColumnHeaderBand1, "QRLabel4",
                            "que serviu para os lançamentos de pagamentos e recebimentos do contribuinte "
                            "identificado a seguir :",
                            2.12, 14.82, 177.01);
    QRLabel5 = AddTermLabel(ColumnHeaderBand1, "QRLabel5", "Nome / Razão Social :", 2.12, 27.52, 39.16);
    QRLabel6 = AddTermLabel(ColumnHeaderBand1, "QRLabel6", "Endereço :", 2.12, 38.10, 19.31);
    QRLabel7 = AddTermLabel(ColumnHeaderBand1, "QRLabel7", "Bairro :", 2.12, 48.68, 14.02);
    QRLabel8 = AddTermLabel(ColumnHeaderBand1, "QRLabel8", "Cidade :", 86.78, 48.68, 15.08);
    QRLabel9 = AddTermLabel(ColumnHeaderBand1, "QRLabel9", "UF :", 162.98, 48.68, 7.94);
    QRLabel10 = AddTermLabel(ColumnHeaderBand1, "QRLabel10", "Registro na Junta Comercial :", 2.12, 59.27, 53.18);
    QRLabel11 = AddTermLabel(ColumnHeaderBand1, "QRLabel11", "CGC(M.F)", 2.12, 69.85, 19.58);
    QRLabel12 = AddTermLabel(ColumnHeaderBand1, "QRLabel12", "Inscrição Estadual :", 97.37, 69.85, 35.19);
    QRLabel13 = AddTermLabel(ColumnHeaderBand1, "QRLabel13", "Data Abertura :", 133.35, 98.95, 28.31);
    QRLabel14 = AddTermLabel(ColumnHeaderBand1, "QRLabel14", "QRLabel14", 34.13, 4.23, 20.90);
    QRLabel15 = AddTermLabel(ColumnHeaderBand1, "QRLabel15", "QRLabel15", 118.80, 4.23, 20.90);
    QRLabel16 = AddTermLabel(ColumnHeaderBand1, "QRLabel16", "QRLabel16", 147.64, 4.23, 20.90);
    QRDBText1 = AddTermField(ColumnHeaderBand1, "QRDBText1", "Nome", 46.57, 27.52, 10.85);
    QRDBText2 = AddTermField(ColumnHeaderBand1, "QRDBText2", "Endereco", 26.72, 38.36, 16.93);
    QRDBText3 = AddTermField(ColumnHeaderBand1, "QRDBText3", "Bairro", 21.17, 48.68, 11.64);
    QRDBText4 = AddTermField(ColumnHeaderBand1, "QRDBText4", "Cidade", 105.83, 48.68, 12.70);
    QRDBText5 = AddTermField(ColumnHeaderBand1, "QRDBText5", "UF", 173.83, 48.68, 5.56);
    QRDBText6 = AddTermField(ColumnHeaderBand1, "QRDBText6", "Registrojc", 61.38, 59.27, 18.52);
    QRDBText7 = AddTermField(ColumnHeaderBand1, "QRDBText7", "CGC", 27.52, 69.59, 9.26);
    QRDBText8 = AddTermField(ColumnHeaderBand1, "QRDBText8", "IEst", 137.85, 69.59, 7.67);
    QRLabel17 = AddTermLabel(ColumnHeaderBand1, "QRLabel17", "QRLabel17", 168.01, 98.95, 20.90);

    QRShape1 = AddSignatureLine(QuickRep1, "QRShape1", 158.75);
    QRShape2 = AddSignatureLine(QuickRep1, "QRShape2", 190.24);

    QuickRep1->SetOnPreview(std::bind_front(&TFRelTermoFecha::QuickRep1Preview, this));
    QuickRep1->SetDocument([] { return CompanyDocument(QStringLiteral("Termo de Encerramento")); });
}

void TFRelTermoFecha::CopyParameters()
{
    QRLabel16->SetCaption(FTermoFecha->Edit1->text());
    QRLabel21->SetCaption(FTermoFecha->MaskEdit1->Text());
    QRLabel18->SetCaption(FTermoFecha->Edit3->text());
    QRLabel14->SetCaption(FTermoFecha->Edit1->text());
    QRLabel17->SetCaption(FTermoFecha->MaskEdit2->Text());
    QRLabel15->SetCaption(FTermoFecha->Edit2->text());
}

void TFRelTermoFecha::QuickRep1Preview(TQRPrinter* sender)
{
    CopyParameters();
    FTermoFecha->Close();
    HandOffPreview(sender);
}
