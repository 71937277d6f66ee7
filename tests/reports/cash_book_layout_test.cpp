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
#include "platform/report/page_store.h"
#include "platform/report/quick_rep.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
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

// No word of a history and no digit of an amount is lost on paper. A
// history too long for its column goes on in lines below, never under the
// amounts: two lines fit inside the row's box, more make the row taller.
// An amount wider than its column prints narrower, whole.
TEST_F(CashBookLayout, NothingOfAHistoryOrAnAmountIsLostOnPaper)
{
    const QString words = "Pagamento ao fornecedor Comercial Alvorada referente à nota fiscal 123456 de 2001";
    const QString noBlanks = QString("MWQBNRSTUV").repeated(8); // 80 characters, no place to break
    form.QRLabel11->SetCaption("-100171081,65");
    form.QuickRep1->SetDataSet([&] {
        return std::make_unique<MemoryData>(
            kFields, std::vector<MemoryRow>{entry(1, "Curto", 1, 0, 1), entry(2, words, 1234.5, 0, 10),
                                            entry(3, noBlanks, 0, 100165411.23, -100165411.23),
                                            entry(4, "Depois", 0, 0, -100165411.23)});
    });
    TQRPrinter* store = preview();
    std::vector<double> rowTops;
    std::vector<PageText> histories;
    for (const PageText& text : store->Texts(1)) {
        if (text.name == "QRDBText2")
            rowTops.push_back(text.box.top() - 2.12); // the band's top
        if (text.name == "QRDBText3")
            histories.push_back(text);
        if (text.name == "QRDBText6" || text.name == "QRLabel11") {
            SCOPED_TRACE(text.text.toStdString());
            // Within the row's box, or the band for the title's balance.
            EXPECT_LE(text.box.right(), text.name == "QRDBText6" ? 10 + 0.53 + 194.73 - 1 + 1e-9 : 215.9 - 10 + 1e-9);
            EXPECT_NEAR(text.box.left(), 10 + 173.83, 1e-9);
        }
    }
    ASSERT_EQ(rowTops.size(), 4u);
    ASSERT_EQ(histories.size(), 4u);
    EXPECT_EQ(histories[1].text, words);
    EXPECT_EQ(histories[2].text, noBlanks);
    const double row = 10.58, outline = 0.26 + 0.2, inside = 0.26 + 9.79 - 0.2;
    // One line: its own place, the row as designed.
    EXPECT_NEAR(histories[0].box.top() - rowTops[0], 2.12, 1e-9);
    EXPECT_NEAR(rowTops[1] - rowTops[0], row, 1e-6);
    // Two lines: inside the row's box, the row as designed.
    EXPECT_GE(histories[1].box.top() - rowTops[1], outline);
    EXPECT_LE(histories[1].box.bottom() - rowTops[1], inside);
    EXPECT_GT(histories[1].box.height(), 7.5);
    EXPECT_LE(histories[1].box.right(), 10 + 103.72 - 1.0 + 1e-9);
    EXPECT_NEAR(rowTops[2] - rowTops[1], row, 1e-6);
    // More lines: from the history's own place down, the row taller by what
    // they need, the next row after it.
    EXPECT_NEAR(histories[2].box.top() - rowTops[2], 2.12, 1e-9);
    EXPECT_GT(histories[2].box.height(), 11.5);
    EXPECT_GT(rowTops[3] - rowTops[2], row + 3.5);
    EXPECT_LE(histories[2].box.bottom(), rowTops[3] - 0.5);
    EXPECT_LE(histories[2].box.right(), 10 + 103.72 - 1.0 + 1e-9);

    // On paper: every character of both histories and every digit of the
    // amounts, read back from a PDF; nothing between the amount columns.
    QTemporaryDir folder;
    const QString pdf = folder.filePath("book.pdf");
    PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
    PrinterChoice::Printer().setOutputFileName(pdf);
    PrinterChoice::SetChosen(true);
    FVisualiza->SpeedButton5->click();
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    PrinterChoice::SetChosen(false);
    QProcess text;
    text.start("pdftotext", {"-raw", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    for (const QString& whole : {QString(words).remove(' '), noBlanks, QString("-100.165.411,23"),
                                 QString("100.165.411,23"), QString("-100171081,65")})
        EXPECT_TRUE(printed.contains(whole)) << whole.toStdString() << " in " << printed.toStdString();

    QImage page(2160, 2794, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(10, 10);
    store->PaintPage(painter, 1);
    painter.end();
    for (const int r : {1, 2}) {
        const QRect between(qRound((10 + 103.72 + 20) * 10), qRound((rowTops[size_t(r)] + 1) * 10), 150,
                            qRound((rowTops[size_t(r) + 1] - rowTops[size_t(r)] - 2) * 10));
        for (int y = between.top(); y < between.bottom(); ++y)
            for (int x = between.left(); x < between.right(); ++x)
                ASSERT_EQ(page.pixelColor(x, y), QColor(Qt::white)) << "row " << r << ": " << x << "," << y;
    }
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

// The page painted at 10 pixels per mm.
QImage painted(const TQRPrinter& store, int number)
{
    QImage page(2159, 2794, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(10, 10);
    store.PaintPage(painter, number);
    painter.end();
    return page;
}

// The seal of a closed period prints in small type below the totals of the
// last page and moves nothing: the same pages, every text at the same place,
// every pixel the same outside the seal's line; at the foot of a full page
// (21 entries: the totals end 1.8 mm above the bottom margin) it stays on
// that page, clear of the paper's edge. Without a seal nothing is added.
TEST_F(CashBookLayout, SealBelowTheTotalsMovesNothing)
{
    for (const int entries : {1, 21, 60}) {
        SCOPED_TRACE(entries);
        setEntries(entries);
        form.SetSeal({});
        TQRPrinter* open = preview();
        form.SetSeal({QDate(2001, 3, 31), "0123456789abcdef"});
        TQRPrinter* closed = preview();
        ASSERT_EQ(closed->PageCount(), open->PageCount());
        const int last = closed->PageCount();
        for (int page = 1; page <= last; ++page) {
            QList<PageText> before = open->Texts(page);
            QList<PageText> after = closed->Texts(page);
            for (const PageText& text : before)
                EXPECT_NE(text.name, "QRLabel13");
            if (page == last) {
                ASSERT_FALSE(after.isEmpty());
                const PageText seal = after.takeLast();
                EXPECT_EQ(seal.name, "QRLabel13");
                EXPECT_EQ(seal.text, "Período fechado até 31/03/2001 - selo 0123456789abcdef");
                const PageText totals = after.last();
                ASSERT_EQ(totals.name, "QRLabel12");
                const double summaryTop = totals.box.top() - 1.06;
                EXPECT_NEAR(seal.box.top(), summaryTop + 7.14 + 0.53, 1e-9);
                EXPECT_NEAR(seal.box.left(), 12.12, 1e-9);
                EXPECT_LE(seal.box.bottom(), 279.4 - 6);
                const QImage withSeal = painted(*closed, page);
                const QImage without = painted(*open, page);
                const QRect sealBox = QRectF(seal.box.topLeft() * 10, seal.box.bottomRight() * 10).toAlignedRect();
                int inked = 0;
                for (int y = 0; y < withSeal.height(); ++y)
                    for (int x = 0; x < withSeal.width(); ++x) {
                        if (withSeal.pixel(x, y) == without.pixel(x, y))
                            continue;
                        ASSERT_TRUE(sealBox.adjusted(-2, -2, 2, 2).contains(x, y)) << x << "," << y;
                        ++inked;
                    }
                EXPECT_GT(inked, 100);
            }
            ASSERT_EQ(after.size(), before.size()) << "page " << page;
            for (qsizetype i = 0; i < after.size(); ++i) {
                EXPECT_EQ(after[i].name, before[i].name);
                EXPECT_EQ(after[i].text, before[i].text);
                EXPECT_EQ(after[i].box, before[i].box) << after[i].name.toStdString();
            }
        }
    }
}

// Every run numbers its pages from 1: a print made after a preview too.
TEST_F(CashBookLayout, PrintAfterPreviewNumbersFromPageOneAgain)
{
    setEntries(30);
    TQRPrinter* store = preview();
    ASSERT_EQ(store->PageCount(), 2);
    EXPECT_EQ(form.PageCounter(), 3);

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
