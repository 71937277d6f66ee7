#pragma once
// The page the opening and the closing term print, which differ only in a
// few texts and positions. The title band: "Livro Caixa ", the term's title
// and the book's order number. The column-header band: the sentence on the
// number of sheets with the sheet numbers over its blanks, what the book is
// for, the company block (each item of the company's identification, a label
// and its field from the company table) and the term's date. Two signature
// lines below. Each term gives its places in a TermPlaces table and builds
// the page in two steps, adding what it has alone to the title band between
// them. The texts have one look: Times New Roman 12 pt bold, black, 6.09 mm
// high, opaque white, sized to the text; the titles Arial 22 pt bold.

#include "platform/forms/form.h"

#include <QString>

#include <array>

class TQRBand;
class TQRDBText;
class TQRLabel;
class TQRShape;
class TQuickRep;

// Where a term puts the pieces that differ between the terms (mm within
// their band).
struct TermPlaces {
    double titleBandHeight;
    double bookTitleTop; // "Livro Caixa "
    QString title;       // the term's title, and its document's
    double titleTop;
    double titleWidth;
    double orderNumberLeft; // the order number after its label
    double orderTop;        // the order number and its label
    QString purpose;        // the sentence on what the book is for
    double purposeWidth;
    std::array<double, 8> fieldLefts; // the company's fields, QRDBText1 to QRDBText8
    double dateLeft;                  // the term's date
};

// A label with the terms' look, `height` mm high.
TQRLabel* AddTermLabel(TQRBand* band, const QString& name, const QString& caption, double left, double top,
                       double width, double height = 6.09);

class TTermReportForm : public TForm {
public:
    TQuickRep* QuickRep1;
    TQRBand* TitleBand1;
    TQRLabel* QRLabel1;  // "Livro Caixa "
    TQRLabel* QRLabel2;  // the term's title
    TQRLabel* QRLabel18; // order number
    TQRLabel* QRLabel19; // "Número de Ordem :"
    TQRBand* ColumnHeaderBand1;
    TQRLabel* QRLabel3;   // the sentence on the number of sheets
    TQRLabel* QRLabel4;   // "que servirá (serviu) para os lançamentos..."
    TQRLabel* QRLabel5;   // "Nome / Razão Social :"
    TQRLabel* QRLabel6;   // "Endereço :"
    TQRLabel* QRLabel7;   // "Bairro :"
    TQRLabel* QRLabel8;   // "Cidade :"
    TQRLabel* QRLabel9;   // "UF :"
    TQRLabel* QRLabel10;  // "Registro na Junta Comercial :"
    TQRLabel* QRLabel11;  // "CGC(M.F)"
    TQRLabel* QRLabel12;  // "Inscrição Estadual :"
    TQRLabel* QRLabel13;  // "Data Abertura :", before the term's date on both terms
    TQRLabel* QRLabel14;  // last sheet number: sheets in the book
    TQRLabel* QRLabel15;  // first sheet number
    TQRLabel* QRLabel16;  // last sheet number
    TQRDBText* QRDBText1; // Nome
    TQRDBText* QRDBText2; // Endereco
    TQRDBText* QRDBText3; // Bairro
    TQRDBText* QRDBText4; // Cidade
    TQRDBText* QRDBText5; // UF
    TQRDBText* QRDBText6; // Registrojc
    TQRDBText* QRDBText7; // CGC
    TQRDBText* QRDBText8; // IEst
    TQRLabel* QRLabel17;  // the term's date
    TQRShape* QRShape1;   // signature lines of the page
    TQRShape* QRShape2;

protected:
    // The report on the company table and its title band.
    void buildTitle(const TermPlaces& places);
    // The column-header band, the signature lines and the document.
    void buildBody(const TermPlaces& places);
};
