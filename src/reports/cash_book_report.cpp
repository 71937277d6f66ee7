#include "reports/cash_book_report.h"

#include "platform/report/qr_db_text.h"
#include "platform/report/qr_expr.h"
#include "platform/report/qr_label.h"
#include "platform/report/page_store.h"
#include "platform/report/qr_shape.h"
#include "platform/report/quick_rep.h"
#include "data/table_layouts.h"
#include "platform/table/date_text.h"
#include "platform/table/session.h"
#include "reports/company_document.h"
#include "reports/data_module_binding.h"
#include "reports/preview_handoff.h"
#include "reports/sheet_record.h"

#include <QSpinBox>

#include <functional>

TFRelLancamento* FRelLancamento = nullptr;

namespace {

const QColor kSilver(192, 192, 192);

TQRLabel* addLabel(TQRBand* band, const QString& name, const QString& caption, double left, double top, double width,
                   double height, const QColor& color)
{
    TQRLabel* label = band->Add<TQRLabel>(name);
    label->SetBounds(left, top, width, height);
    label->SetCaption(caption);
    label->SetColor(color);
    return label;
}

TQRDBText* addField(TQRBand* band, const QString& name, const QString& field, double left, double width)
{
    TQRDBText* text = band->Add<TQRDBText>(name);
    text->SetBounds(left, 2.12, width, 4.50);
    text->SetDataField(field);
    return text;
}

TQRExpr* addSum(TQRBand* band, const QString& name, const QString& expression, double left, double width)
{
    TQRExpr* sum = band->Add<TQRExpr>(name);
    sum->SetBounds(left, 1.06, width, 4.50);
    sum->SetExpression(expression);
    sum->SetColor(kSilver);
    return sum;
}

// An amount never loses a digit: wider than its room (up to a millimetre
// before `nextColumn`, where the next column or the row's box begins, or
// the band's edge for 0), it prints narrower.
template <class Text>
Text* addAmount(Text* amount, double nextColumn)
{
    if (nextColumn > 0)
        amount->SetMaxWidth(nextColumn - 1.00 - amount->Bounds().left());
    amount->SetShrinkToFit(true);
    return amount;
}

} // namespace

TFRelLancamento::TFRelLancamento()
{
    // Letter portrait, 10 mm margins, Arial 10 pt; the page header on page 1
    // too, and one page even without entries (the defaults of TQuickRep).
    QuickRep1 = new TQuickRep(this);
    QuickRep1->SetFirstPageHeader(true);
    QuickRep1->SetPrintIfEmpty(true);
    // The data module's entries table, or its second one while an entry is
    // being typed (entries_for_routine.h).
    QuickRep1->SetDataSet(DataModuleEntries());

    PageHeaderBand1 = QuickRep1->AddBand(TQRBandType::rbPageHeader, "PageHeaderBand1");
    PageHeaderBand1->SetHeight(10.58);
    Pagina = addLabel(PageHeaderBand1, "Pagina", "Pagina", 163.25, 2.12, 10.85, 4.50, Qt::white);

    TitleBand1 = QuickRep1->AddBand(TQRBandType::rbTitle, "TitleBand1");
    TitleBand1->SetHeight(10.58);
    QRLabel1 = addLabel(TitleBand1, "QRLabel1", " Livro Caixa", 0.00, 0.00, 48.42, 11.38, Qt::white);
    QRLabel1->SetFont({"Arial", 24, true, true, Qt::black});
    QRLabel1->SetAlignToBand(true); // to the band's left edge
    // "Período de", 19 blanks, "até", 17 blanks, a full stop and a blank:
    // the dates print over the two runs of blanks.
    QRLabel8 = addLabel(TitleBand1, "QRLabel8", "Período de" + QString(19, ' ') + "até" + QString(17, ' ') + ". ",
                        50.80, 0.00, 61.65, 4.50, Qt::white);
    QRLabel9 = addLabel(TitleBand1, "QRLabel9", "99/99/9999", 68.26, 0.00, 17.20, 4.50, Qt::white);
    QRLabel10 = addLabel(TitleBand1, "QRLabel10", "99/99/9999", 93.13, 0.00, 17.20, 4.50, Qt::white);
    QRLabel2 = addLabel(TitleBand1, "QRLabel2", "Saldo Anterior :", 148.43, 5.29, 24.08, 4.50, Qt::white);
    QRLabel11 = addAmount(addLabel(TitleBand1, "QRLabel11", "QRLabel11", 173.83, 5.29, 17.20, 4.50, Qt::white), 0);

    ColumnHeaderBand1 = QuickRep1->AddBand(TQRBandType::rbColumnHeader, "ColumnHeaderBand1");
    ColumnHeaderBand1->SetHeight(7.14);
    ColumnHeaderBand1->SetColor(kSilver);
    // Sized to their texts; no design width of their own.
    QRLabel3 = addLabel(ColumnHeaderBand1, "QRLabel3", "Data", 4.23, 2.12, 0, 4.50, kSilver);
    QRLabel4 = addLabel(ColumnHeaderBand1, "QRLabel4", "Histórico", 30.16, 2.12, 0, 4.50, kSilver);
    QRLabel5 = addLabel(ColumnHeaderBand1, "QRLabel5", "Val. Entrada", 103.72, 2.12, 0, 4.50, kSilver);
    QRLabel6 = addLabel(ColumnHeaderBand1, "QRLabel6", "Val. Saida", 139.44, 2.12, 0, 4.50, kSilver);
    QRLabel7 = addLabel(ColumnHeaderBand1, "QRLabel7", "Val. Saldo", 173.83, 2.12, 0, 4.50, kSilver);

    DetailBand1 = QuickRep1->AddBand(TQRBandType::rbDetail, "DetailBand1");
    DetailBand1->SetHeight(10.58);
    QRShape1 = DetailBand1->Add<TQRShape>("QRShape1");
    QRShape1->SetBounds(0.53, 0.26, 194.73, 9.79);
    QRDBText2 = addField(DetailBand1, "QRDBText2", "Data", 2.12, 7.41);
    QRDBText3 = addField(DetailBand1, "QRDBText3", "Historico", 21.70, 13.76);
    // A history of up to 80 characters would run under the amounts: it stops
    // a millimetre before the amounts in and goes on in lines below, every
    // word of it on paper. Two lines fit inside the row's box (kept 0.2 mm
    // clear of its outline); more make the row taller.
    QRDBText3->SetMaxWidth(103.72 - 1.00 - 21.70);
    QRDBText3->SetStretch(0.26 + 0.40, 0.26 + 9.79 - 0.40);
    QRDBText4 = addAmount(addField(DetailBand1, "QRDBText4", "VrEntrada", 103.72, 15.61), 139.44);
    QRDBText5 = addAmount(addField(DetailBand1, "QRDBText5", "VrSaida", 139.44, 12.44), 173.83);
    // The balance stops inside the row's box, whose outline ends at 195.26.
    QRDBText6 = addAmount(addField(DetailBand1, "QRDBText6", "VrSaldo", 173.83, 12.44), 0.53 + 194.73);

    SummaryBand1 = QuickRep1->AddBand(TQRBandType::rbSummary, "SummaryBand1");
    SummaryBand1->SetHeight(7.14);
    SummaryBand1->SetColor(kSilver);
    QRExpr1 = addAmount(addSum(SummaryBand1, "QRExpr1", "SUM(LancamentoTbl.VrEntrada)", 103.98, 49.74), 139.96);
    QRExpr2 = addAmount(addSum(SummaryBand1, "QRExpr2", "SUM(LancamentoTbl.VrSaida)", 139.96, 46.57), 173.83);
    QRExpr3 = addAmount(
        addSum(SummaryBand1, "QRExpr3", "SUM(LancamentoTbl.VrEntrada) - SUM(LancamentoTbl.VrSaida)", 173.83, 99.22), 0);
    QRLabel12 = addLabel(SummaryBand1, "QRLabel12", "Totais :", 2.12, 1.06, 15.35, 5.29, kSilver);
    QRLabel12->SetFont({"Arial", 12, true, false, Qt::black});
    // Below the band, not in it: the band keeps its height, so no row, no
    // total and no page break moves for it, and a book of an open period
    // (no caption: nothing printed) is what it always was. At the foot of a
    // full page it lies in the bottom margin, still clear of the paper's edge.
    QRLabel13 = addLabel(SummaryBand1, "QRLabel13", QString(), 2.12, 7.14 + 0.53, 0, 2.50, Qt::white);
    QRLabel13->SetFont({"Arial", 6, false, false, Qt::black});
    QRLabel13->SetTransparent(true);

    QuickRep1->SetBeforePrint(std::bind_front(&TFRelLancamento::QuickRep1BeforePrint, this));
    QuickRep1->SetOnStartPage(std::bind_front(&TFRelLancamento::QuickRep1StartPage, this));
    QuickRep1->SetOnPreview(std::bind_front(&TFRelLancamento::QuickRep1Preview, this));
    QuickRep1->SetAfterPrint(std::bind_front(&TFRelLancamento::QuickRep1AfterPrint, this));
    QuickRep1->SetDocument(std::bind_front(&TFRelLancamento::runDocument, this));
}

ReportDocument TFRelLancamento::runDocument()
{
    // "Livro Caixa 01/03/2025 a 31/03/2025"; the whole book has no period.
    QString title = QStringLiteral("Livro Caixa");
    if (!IsBlankDateText(m_period.startText) || !IsBlankDateText(m_period.endText))
        title += u' ' + m_period.startText + QStringLiteral(" a ") + m_period.endText;
    ReportDocument document = CompanyDocument(title);
    QRLabel13->SetCaption(BookSealLine(m_seal));
    if (!m_seal.IsEmpty())
        document.metadata << MetadataEntry{QStringLiteral("LivroCaixaSelo"), m_seal.digits,
                                           QStringLiteral("Selo do período fechado")};
    // The texts were read as dates when the period was prepared.
    document.periodEnd = PeriodDate(m_period.endText).value_or(QDate());
    // A run starts only once the one before it has ended, so the build never
    // reads this while it changes.
    m_runFirstSheet = m_firstSheet;
    document.firstPage = m_runFirstSheet;
    return document;
}

int TFRelLancamento::NextSheet() const
{
    const QString folder = Session.AliasPath(kTablesAlias);
    return folder.isEmpty() ? 1 : ::NextSheet(folder);
}

void ProposeNextSheet(QSpinBox* firstSheet)
{
    if (FRelLancamento)
        firstSheet->setValue(FRelLancamento->NextSheet());
}

void TFRelLancamento::QuickRep1BeforePrint(TQuickRep*, bool&)
{
    m_pageCounter = m_runFirstSheet;
}

void TFRelLancamento::QuickRep1StartPage(TQuickRep*)
{
    Pagina->SetCaption("Página " + QString::number(m_pageCounter));
    m_pageCounter = m_pageCounter + 1;
}

void TFRelLancamento::QuickRep1Preview(TQRPrinter* sender)
{
    HandOffPreview(sender);
}

void TFRelLancamento::QuickRep1AfterPrint(TQRPrinter* sender)
{
    const QString folder = Session.AliasPath(kTablesAlias);
    if (folder.isEmpty())
        return;
    RecordLastPrintedSheet(folder, sender->Document().firstPage + sender->PageCount() - 1);
    emit SheetsPrinted();
    if (sender->Document().periodEnd.isValid())
        emit BookPrinted(sender->Document().periodEnd);
}
