// The cash-book report's layout: every band and element at its place, the
// page numbers of a run, the empty period, printing after a preview.

#include "build_wait.h"
#include "memory_data.h"
#include "pdf_text.h"

#include "platform/forms/speed_button.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_preview.h"
#include "platform/report/qr_printer.h"
#include "platform/report/quick_rep.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList kFields{"Data", "Historico", "VrEntrada", "VrSaida", "VrSaldo"};

MemoryRow entry(int day, const QString& history, double in, double out, double balance)
{
    const auto money = [](double value) { return QLocale::system().toString(value, 'f', 2); };
    return {{QString("%1/03/2001").arg(day, 2, 10, QChar('0')), history, money(in), money(out), money(balance)},
            {0, 0, in, out, balance}};
}

class CashBookLayout : public testing::Test {
protected:
    void SetUp() override
    {
        FRelLancamento = &form;
        form.QRLabel9->SetCaption("01/03/2001");
        form.QRLabel10->SetCaption("31/03/2001");
        form.QRLabel11->SetCaption("1234,5");
    }
    void TearDown() override
    {
        FRelLancamento = nullptr;
        FVisualiza = nullptr;
    }

    void setEntries(int count)
    {
        std::vector<MemoryRow> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back(entry(1 + i % 28, QString("Entrada %1").arg(i + 1), 10, 2.5, 100 + i));
        form.QuickRep1->SetDataSet([rows] { return std::make_unique<MemoryData>(kFields, rows); });
    }
    // Previews through the report's own handler; the store the new preview
    // window shows, once built.
    TQRPrinter* preview()
    {
        form.QuickRep1->Preview();
        TQRPrinter* store = FVisualiza->QRPreview1->QRPrinter();
        WaitForBuild(*store);
        return store;
    }

    TFRelLancamento form;
};

// Page 1 of a one-entry book: page header at 10 mm, title at 20.58, column
// header at 31.16, the entry at 38.30, the totals at 48.88 (mm from the
// paper's top); every band starts at the 10 mm left margin.
TEST_F(CashBookLayout, EveryElementAtItsPlace)
{
    setEntries(1);
    TQRPrinter* store = preview();
    ASSERT_EQ(store->PageCount(), 1);
    const struct {
        const char* name;
        const char* text;
        double left, top;
    } expected[] = {
        {"Pagina", "Página 1", 173.25, 12.12},
        {"QRLabel1", " Livro Caixa", 10.00, 20.58},
        {"QRLabel8", "Período de                   até                 . ", 60.80, 20.58},
        {"QRLabel9", "01/03/2001", 78.26, 20.58},
        {"QRLabel10", "31/03/2001", 103.13, 20.58},
        {"QRLabel2", "Saldo Anterior :", 158.43, 25.87},
        {"QRLabel11", "1234,5", 183.83, 25.87},
        {"QRLabel3", "Data", 14.23, 33.28},
        {"QRLabel4", "Histórico", 40.16, 33.28},
        {"QRLabel5", "Val. Entrada", 113.72, 33.28},
        {"QRLabel6", "Val. Saida", 149.44, 33.28},
        {"QRLabel7", "Val. Saldo", 183.83, 33.28},
        {"QRDBText2", "01/03/2001", 12.12, 40.42},
        {"QRDBText3", "Entrada 1", 31.70, 40.42},
        {"QRDBText4", "10,00", 113.72, 40.42},
        {"QRDBText5", "2,50", 149.44, 40.42},
        {"QRDBText6", "100,00", 183.83, 40.42},
        {"QRExpr1", "10", 113.98, 49.94},
        {"QRExpr2", "2,5", 149.96, 49.94},
        {"QRExpr3", "7,5", 183.83, 49.94},
        {"QRLabel12", "Totais :", 12.12, 49.94},
    };
    const QList<PageText> texts = store->Texts(1);
    ASSERT_EQ(texts.size(), std::size(expected));
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].name, expected[i].name);
        EXPECT_EQ(texts[i].text, expected[i].text) << expected[i].name;
        EXPECT_NEAR(texts[i].box.left(), expected[i].left, 1e-9) << expected[i].name;
        EXPECT_NEAR(texts[i].box.top(), expected[i].top, 1e-9) << expected[i].name;
    }
    // The title's 51-character sentence, its blanks under the dates.
    EXPECT_EQ(form.QRLabel8->Caption().size(), 51);
}

// A long history stops before the amounts in, which would otherwise print
// over its middle and leave its end showing between the amount columns.
TEST_F(CashBookLayout, LongHistoryStopsBeforeTheAmounts)
{
    const QString history = "Pagamento ao fornecedor Comercial Alvorada referente à nota fiscal 123456 de 2001";
    form.QuickRep1->SetDataSet([history] {
        return std::make_unique<MemoryData>(kFields, std::vector<MemoryRow>{entry(1, history, 1234.5, 0, 10)});
    });
    TQRPrinter* store = preview();
    for (const PageText& text : store->Texts(1)) {
        if (text.name == "QRDBText3") {
            EXPECT_EQ(text.text, history);
            EXPECT_DOUBLE_EQ(text.box.left(), 31.70);
            EXPECT_NEAR(text.box.right(), 10 + 103.72 - 1.0, 1e-9);
        }
    }
    // Nothing of the history shows between the amount columns.
    QImage page(2160, 2794, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(10, 10);
    store->PaintPage(painter, 1);
    painter.end();
    const QRect between(qRound((10 + 103.72 + 20) * 10), qRound(40.42 * 10), 150, 45); // after "1.234,50"
    for (int y = between.top(); y < between.bottom(); ++y)
        for (int x = between.left(); x < between.right(); ++x)
            ASSERT_EQ(page.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

// Several pages: "Página N" on page N, the column headings on every page,
// the period and the balance brought forward on page 1 only, the totals on
// the last only. 21 entries fit on page 1 and 22 on each page after it.
TEST_F(CashBookLayout, PagesOfALongPeriod)
{
    setEntries(60);
    TQRPrinter* store = preview();
    ASSERT_EQ(store->PageCount(), 3);
    for (int page = 1; page <= 3; ++page) {
        QStringList names;
        QString number;
        for (const PageText& text : store->Texts(page)) {
            names << text.name;
            if (text.name == "Pagina")
                number = text.text;
        }
        EXPECT_EQ(number, QString("Página %1").arg(page));
        EXPECT_EQ(names.count("QRLabel3"), 1) << "page " << page;
        EXPECT_EQ(names.count("QRLabel2"), page == 1 ? 1 : 0) << "page " << page;
        EXPECT_EQ(names.count("QRLabel9"), page == 1 ? 1 : 0) << "page " << page;
        EXPECT_EQ(names.count("QRLabel12"), page == 3 ? 1 : 0) << "page " << page;
        EXPECT_EQ(names.count("QRDBText2"), page == 1 ? 21 : page == 2 ? 22 : 17) << "page " << page;
    }
}

// A period without entries: one page with the page number, the title block,
// one empty row box and the totals 0, 0 and 0; no column headings.
TEST_F(CashBookLayout, EmptyPeriodPrintsOneEmptyBox)
{
    setEntries(0);
    TQRPrinter* store = preview();
    ASSERT_EQ(store->PageCount(), 1);
    QStringList printed;
    for (const PageText& text : store->Texts(1))
        printed << text.name + "=" + text.text;
    EXPECT_EQ(printed, (QStringList{"Pagina=Página 1", "QRLabel1= Livro Caixa",
                                    "QRLabel8=Período de                   até                 . ",
                                    "QRLabel9=01/03/2001", "QRLabel10=31/03/2001", "QRLabel2=Saldo Anterior :",
                                    "QRLabel11=1234,5", "QRExpr1=0", "QRExpr2=0", "QRExpr3=0", "QRLabel12=Totais :"}));
    // The box of the blank row: its outline 0.53 mm inside the band, which
    // starts right below the title at 31.16 mm.
    QImage page(2160, 2794, QImage::Format_RGB32); // 10 pixels per mm
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(10, 10);
    store->PaintPage(painter, 1);
    painter.end();
    EXPECT_EQ(page.pixelColor(qRound(10.53 * 10) + 1, qRound((31.16 + 5) * 10)), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(1000, qRound((31.16 + 0.26) * 10) + 1), QColor(Qt::black));
}

// Every run numbers its pages from 1: a print made after a preview too.
TEST_F(CashBookLayout, PrintAfterPreviewNumbersFromPageOneAgain)
{
    setEntries(30);
    TQRPrinter* store = preview();
    ASSERT_EQ(store->PageCount(), 2);
    EXPECT_EQ(PageCounter, 3);

    QTemporaryDir folder;
    const QString pdf = folder.filePath("book.pdf");
    PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
    PrinterChoice::Printer().setOutputFileName(pdf);
    PrinterChoice::SetChosen(true);
    FVisualiza->SpeedButton5->click();
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    PrinterChoice::SetChosen(false);

    ASSERT_EQ(PdfPageCount(pdf), 2);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains("Página 1"));
    EXPECT_TRUE(PdfPageText(pdf, 2).contains("Página 2"));
    EXPECT_FALSE(PdfPageText(pdf, 1).contains("Página 3"));
}

} // namespace
