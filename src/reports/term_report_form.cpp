/*
 * Builds the page the two terms share as report elements placed in millimetres. The positions and
 * texts common to both are written here, and a TermPlaces supplies the rest. buildTitle creates
 * the report that buildBody adds to, so it must run first. The company's details are fields read
 * from the report's data set, whereas QRLabel14 to QRLabel18 hold only their own names as captions
 * until real values are set.
 */
#include "reports/term_report_form.h"

#include "platform/report/qr_db_text.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_shape.h"
#include "platform/report/quick_rep.h"
#include "reports/company_document.h"
#include "reports/data_module_binding.h"
#include "reports/term_signature_area.h"

namespace {

const ReportFont kTermFont{"Times New Roman", 12, true, false, Qt::black};

// "Contém este livro", 15 blanks, "folhas numeradas sequencialmente de", 25
// blanks, "a", 15 blanks: the sheet numbers print over the blanks.
const QString kSheetsSentence = "Contém este livro" + QString(15, ' ') + "folhas numeradas sequencialmente de"
                                + QString(25, ' ') + "a" + QString(15, ' ');

// Letter portrait, 10 mm margins, Arial 10 pt, page header on page 1, one
// page even without a company row.
void SetUpTermReport(TQuickRep* report)
{
    report->SetFont({"Arial", 10, false, false, Qt::black});
    report->SetFirstPageHeader(true);
    report->SetPrintIfEmpty(true);
}

// A field text with the terms' default look.
TQRDBText* AddTermField(TQRBand* band, const QString& name, const QString& field, double left, double top, double width)
{
    TQRDBText* text = band->Add<TQRDBText>(name);
    text->SetBounds(left, top, width, 6.09);
    text->SetFont(kTermFont);
    text->SetDataField(field);
    return text;
}

// A title label: Arial 22 pt bold, centred in the band.
TQRLabel* AddTermTitle(TQRBand* band, const QString& name, const QString& caption, double top, double width)
{
    // The left of 0 is only a start, as the alignment to the band below centres the title.
    // AddTermLabel also sets the terms' font, so the Arial font has to be set after it.
    TQRLabel* label = AddTermLabel(band, name, caption, 0, top, width, 9.26);
    label->SetFont({"Arial", 22, true, false, Qt::black});
    label->SetAlignToBand(true);
    label->SetAlignment(TQRAlignment::taCenter);
    return label;
}

// A signature line of the page: a rectangle 116.68 x 0.26 mm at 49.74 mm
// from the paper's left edge, `top` mm from its top edge.
TQRShape* AddSignatureLine(TQuickRep* report, const QString& name, double top)
{
    // Added to the page and not to a band, so the line keeps its distance from the paper's edges
    // even if a band's height changes.
    TQRShape* line = report->AddPageElement<TQRShape>(name);
    line->SetBounds(kSignatureLineLeft, top, kSignatureLineWidth, 0.26);
    return line;
}

// The company's fields in the order of QRDBText1 to QRDBText8, each with its
// top and width (mm); where each starts is the term's.
struct CompanyField {
    const char* name;
    const char* field;
    double top;
    double width;
};
// The order of the rows matters: buildBody uses one index for this table, for its list of QRDBText
// members and for the term's fieldLefts. Index 3, for example, is "Cidade", stored in QRDBText4
// and placed at fieldLefts[3], 48.68 mm down. Rows with an equal top stand on one printed line, as
// Bairro, Cidade and UF do.
constexpr std::array<CompanyField, 8> kCompanyFields{{
    {"QRDBText1", "Nome", 27.52, 10.85},
    {"QRDBText2", "Endereco", 38.36, 16.93},
    {"QRDBText3", "Bairro", 48.68, 11.64},
    {"QRDBText4", "Cidade", 48.68, 12.70},
    {"QRDBText5", "UF", 48.68, 5.56},
    {"QRDBText6", "Registrojc", 59.27, 18.52},
    {"QRDBText7", "CGC", 69.59, 9.26},
    {"QRDBText8", "IEst", 69.59, 7.67},
}};

} // namespace

// Outside the unnamed namespace because the header offers it to the terms, which add labels of
// their own; that declaration also lets AddTermTitle call it further up.
TQRLabel* AddTermLabel(TQRBand* band, const QString& name, const QString& caption, double left, double top,
                       double width, double height)
{
    TQRLabel* label = band->Add<TQRLabel>(name);
    label->SetBounds(left, top, width, height);
    label->SetFont(kTermFont);
    label->SetCaption(caption);
    return label;
}

void TTermReportForm::buildTitle(const TermPlaces& places)
{
    QuickRep1 = new TQuickRep(this);
    SetUpTermReport(QuickRep1);
    // The QRDBText fields take their text from this table. With no company row they have nothing
    // to show, but SetPrintIfEmpty still gives the page.
    QuickRep1->SetDataSet(DataModuleTable(&TFTabelas::EmpresaTbl));

    TitleBand1 = QuickRep1->AddBand(TQRBandType::rbTitle, "TitleBand1");
    TitleBand1->SetHeight(places.titleBandHeight);
    QRLabel1 = AddTermTitle(TitleBand1, "QRLabel1", "Livro Caixa ", places.bookTitleTop, 43.92);
    QRLabel2 = AddTermTitle(TitleBand1, "QRLabel2", places.title, places.titleTop, places.titleWidth);
    QRLabel18 = AddTermLabel(TitleBand1, "QRLabel18", "QRLabel18", places.orderNumberLeft, places.orderTop, 20.90);
    // This label ends at 80.17 + 35.45 = 115.62 mm, so a term's orderNumberLeft must lie beyond
    // that for the number to clear it.
    QRLabel19 = AddTermLabel(TitleBand1, "QRLabel19", "Número de Ordem :", 80.17, places.orderTop, 35.45);
}

void TTermReportForm::buildBody(const TermPlaces& places)
{
    TQRBand* band = ColumnHeaderBand1 = QuickRep1->AddBand(TQRBandType::rbColumnHeader, "ColumnHeaderBand1");
    // The lowest texts, the date and its label, start at 98.95 and are 6.09 high, so they end at
    // 105.04, just inside the band.
    band->SetHeight(105.83);
    QRLabel3 = AddTermLabel(band, "QRLabel3", kSheetsSentence, 2.12, 4.23, 158.49);
    QRLabel4 = AddTermLabel(band, "QRLabel4", places.purpose, 2.12, 14.82, places.purposeWidth);
    QRLabel5 = AddTermLabel(band, "QRLabel5", "Nome / Razão Social :", 2.12, 27.52, 39.16);
    QRLabel6 = AddTermLabel(band, "QRLabel6", "Endereço :", 2.12, 38.10, 19.31);
    QRLabel7 = AddTermLabel(band, "QRLabel7", "Bairro :", 2.12, 48.68, 14.02);
    QRLabel8 = AddTermLabel(band, "QRLabel8", "Cidade :", 86.78, 48.68, 15.08);
    QRLabel9 = AddTermLabel(band, "QRLabel9", "UF :", 162.98, 48.68, 7.94);
    QRLabel10 = AddTermLabel(band, "QRLabel10", "Registro na Junta Comercial :", 2.12, 59.27, 53.18);
    QRLabel11 = AddTermLabel(band, "QRLabel11", "CGC(M.F)", 2.12, 69.85, 19.58);
    QRLabel12 = AddTermLabel(band, "QRLabel12", "Inscrição Estadual :", 97.37, 69.85, 35.19);
    QRLabel13 = AddTermLabel(band, "QRLabel13", "Data Abertura :", 133.35, 98.95, 28.31);
    // These three share the sentence's top of 4.23 and their lefts are matched to its blanks. A
    // change to the sentence's wording, blanks or font moves the gaps, and these positions must
    // then follow.
    QRLabel14 = AddTermLabel(band, "QRLabel14", "QRLabel14", 34.13, 4.23, 20.90);
    QRLabel15 = AddTermLabel(band, "QRLabel15", "QRLabel15", 118.80, 4.23, 20.90);
    QRLabel16 = AddTermLabel(band, "QRLabel16", "QRLabel16", 147.64, 4.23, 20.90);
    // Holds the addresses of the members, so that the loop can store each new field in its own
    // member. It needs one entry for each row of kCompanyFields.
    TQRDBText** const fieldTexts[] = {&QRDBText1, &QRDBText2, &QRDBText3, &QRDBText4,
                                      &QRDBText5, &QRDBText6, &QRDBText7, &QRDBText8};
    for (size_t i = 0; i < kCompanyFields.size(); ++i) {
        const CompanyField& item = kCompanyFields[i];
        *fieldTexts[i] = AddTermField(band, item.name, item.field, places.fieldLefts[i], item.top, item.width);
    }
    // Its label QRLabel13 ends at 133.35 + 28.31 = 161.66 mm, so dateLeft has to lie to the right
    // of that.
    QRLabel17 = AddTermLabel(band, "QRLabel17", "QRLabel17", places.dateLeft, 98.95, 20.90);

    QRShape1 = AddSignatureLine(QuickRep1, "QRShape1", kSignatureLineTops[0]);
    QRShape2 = AddSignatureLine(QuickRep1, "QRShape2", kSignatureLineTops[1]);

    // The title is copied into the function handed to the report, because that function may be
    // called after buildBody has returned, when the caller's `places` may no longer exist.
    const QString title = places.title;
    QuickRep1->SetDocument([title] { return CompanyDocument(title); });
}
