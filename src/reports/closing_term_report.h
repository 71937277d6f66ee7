#pragma once
// The closing term ("Termo de Encerramento"): the opening term's page in the
// past tense, with the date of the last entry made in the book. The
// parameters come from the closing-term window (FTermoFecha), copied into
// the labels by the preview handler.
//
// The form is made at start-up and never shown.

#include "platform/forms/form.h"

class TQRBand;
class TQRDBText;
class TQRLabel;
class TQRPrinter;
class TQRShape;
class TQuickRep;

class TFRelTermoFecha final : public TForm {
    Q_OBJECT

public:
    TFRelTermoFecha();

    TQuickRep* QuickRep1;
    TQRBand* TitleBand1;
    TQRLabel* QRLabel1;          // "Livro Caixa "
    TQRLabel* QRLabel2;          // "Termo de Encerramento"
    TQRLabel* QRLabel18;         // order number
    TQRLabel* QRLabel19;         // "Número de Ordem :"
    TQRLabel* QRLabel20;         // "Último Lançamento Efetuado em :"
    TQRLabel* QRLabel21;         // date of the last entry
    TQRBand* ColumnHeaderBand1;
    TQRLabel* QRLabel3;          // the sentence on the number of sheets
    TQRLabel* QRLabel4;          // "que serviu para os lançamentos..."
    TQRLabel* QRLabel5;          // "Nome / Razão Social :"
    TQRLabel* QRLabel6;          // "Endereço :"
    TQRLabel* QRLabel7;          // "Bairro :"
    TQRLabel* QRLabel8;          // "Cidade :"
    TQRLabel* QRLabel9;          // "UF :"
    TQRLabel* QRLabel10;         // "Registro na Junta Comercial :"
    TQRLabel* QRLabel11;         // "CGC(M.F)"
    TQRLabel* QRLabel12;         // "Inscrição Estadual :"
    TQRLabel* QRLabel13;         // "Data Abertura :", before the closing date as on the opening term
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
    TQRLabel* QRLabel17;         // closing date
    TQRShape* QRShape1;          // signature lines of the page
    TQRShape* QRShape2;

    // Copies the texts of the parameter window FTermoFecha into the labels.
    void CopyParameters();

private:
    // Handlers: connected in the constructor, called only by the report's own
    // events.
    // The texts copied, the parameter window closed, the preview hand-off.
    void QuickRep1Preview(TQRPrinter* sender);
};

extern TFRelTermoFecha* FRelTermoFecha;
