#pragma once
// The opening term ("Termo de Abertura"): one page stating how many numbered
// sheets the book holds, from which number to which, whose payments and
// receipts it records (the company's identification from the company
// table), the book's order number and opening date, and two signature
// lines. The parameters come from the opening-term window (FTermoAber),
// copied into the labels by the preview handler.
//
// The form is made at start-up and never shown.

#include "platform/forms/form.h"

class TQRBand;
class TQRDBText;
class TQRLabel;
class TQRPrinter;
class TQRShape;
class TQuickRep;

class TFRelTermoAber final : public TForm {
    Q_OBJECT

public:
    TFRelTermoAber();

    TQuickRep* QuickRep1;
    TQRBand* TitleBand1;
    TQRLabel* QRLabel1;          // "Livro Caixa "
    TQRLabel* QRLabel2;          // "Termo de Abertura"
    TQRLabel* QRLabel18;         // order number
    TQRLabel* QRLabel19;         // "Número de Ordem :"
    TQRBand* ColumnHeaderBand1;
    TQRLabel* QRLabel3;          // the sentence on the number of sheets
    TQRLabel* QRLabel4;          // "que servirá para os lançamentos..."
    TQRLabel* QRLabel5;          // "Nome / Razão Social :"
    TQRLabel* QRLabel6;          // "Endereço :"
    TQRLabel* QRLabel7;          // "Bairro :"
    TQRLabel* QRLabel8;          // "Cidade :"
    TQRLabel* QRLabel9;          // "UF :"
    TQRLabel* QRLabel10;         // "Registro na Junta Comercial :"
    TQRLabel* QRLabel11;         // "CGC(M.F)"
    TQRLabel* QRLabel12;         // "Inscrição Estadual :"
    TQRLabel* QRLabel13;         // "Data Abertura :"
    TQRLabel* QRLabel14;         // last sheet number: sheets in the book
    TQRLabel* QRLabel15;         // first sheet number
    TQRLabel* QRLabel16;         // last sheet number
    TQRDBText* QRDBText1;        // Nome
    TQRDBText* QRDBText2;        // Endereco
    TQRDBText* QRDBText3;        // Bairro
    TQRDBText* QRDBText4;        // Cidade
    TQRDBText* QRDBText5;        // UF
    TQRDBText* QRDBText6;        // Registrojc
    TQRDBText* QRDBText7;        // CGC
    TQRDBText* QRDBText8;        // IEst
    TQRLabel* QRLabel17;         // opening date
    TQRShape* QRShape1;          // signature lines of the page
    TQRShape* QRShape2;

    // Copies the texts of the parameter window FTermoAber into the labels.
    void CopyParameters();

private:
    // Handlers: connected in the constructor, called only by the report's own
    // events.
    // The texts copied, the parameter window closed, the preview hand-off.
    void QuickRep1Preview(TQRPrinter* sender);
};

extern TFRelTermoAber* FRelTermoAber;
