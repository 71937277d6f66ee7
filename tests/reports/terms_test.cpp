// The opening and closing terms: the examples as page-store texts at their
// places, the sentence read back from the printed page, empty sheet numbers,
// an empty company table, the signature lines.

#include "window_wait.h"
#include "build_wait.h"
#include "installation.h"
#include "pdf_text.h"

#include "app/main_window.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "reports/closing_term_report.h"
#include "reports/closing_term_window.h"
#include "reports/opening_term_report.h"
#include "reports/opening_term_window.h"
#include "reports/preview_window.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types values into the opening or closing term window, clicks its preview button, waits for the
// page to be built and then checks that page in up to three forms. The page store gives names,
// texts and places in millimetres, an image painted from it shows the signature lines, and a PDF
// printed from it gives the text as a reader sees it. The windows and the preview are reached
// through global pointers, which the fixture sets up and clears for each test. A company row has
// to be set before the preview is asked for.
struct Placed {
    const char* name;
    const char* text;
    double left, top; // mm from the paper's corner
};

// The examples expect these eight values in the same order in QRDBText1 to QRDBText8, so a value
// moved here moves to another field on the page.
const QStringList kCompany{"Comercial Alvorada Ltda", "Rua das Flores, 120", "Centro", "Recife", "PE", "26.1.2345678-9",
                           "12.345.678/0001-90",      "18.1.001.0012345-6"};

class Terms : public testing::Test {
protected:
    void SetUp() override
    {
        // The installation's tables already exist at this point: `tables` is a member, built
        // before SetUp runs.
        Application->CreateForm(FRelTermoAber);
        Application->CreateForm(FRelTermoFecha);
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
    }
    // The term windows go before the main window. The pointers to the preview and the two reports
    // are only cleared, so that the next test does not meet those of this one.
    void TearDown() override
    {
        delete FTermoAber;
        FTermoAber = nullptr;
        delete FTermoFecha;
        FTermoFecha = nullptr;
        delete FPrin;
        FPrin = nullptr;
        FVisualiza = nullptr;
        FRelTermoAber = nullptr;
        FRelTermoFecha = nullptr;
    }

    // Takes the global pointer by reference, so a window made here is also the one the program
    // sees and TearDown deletes. A second call in the same test shows the same window again.
    template <class Window>
    Window* open(Window*& ref)
    {
        if (!ref)
            ref = MakeForm<Window>();
        ref->Show();
        EXPECT_TRUE(WaitForActiveWindow(ref));
        return ref;
    }
    // "&Visualiza": the store of the preview it opened, once built.
    TQRPrinter* visualiza(TBitBtn* button)
    {
        // Cleared first, so that a pointer set after the click can only come from this click and
        // not from an earlier preview. If no preview opens, the caller gets null and has to check
        // for it before using the store.
        FVisualiza = nullptr;
        button->click();
        if (!FVisualiza)
            return nullptr;
        TQRPrinter* store = FVisualiza->QRPreview1->QRPrinter();
        // The page's texts are read only after this wait, since the store may still be filling
        // when the click returns.
        WaitForBuild(*store);
        return store;
    }
    TQRPrinter* openingTerm(const QString& order, const QString& first, const QString& last, const QString& date)
    {
        TFTermoAber* window = open(FTermoAber);
        window->Edit1->setText(order);
        window->Edit2->setText(first);
        window->Edit3->setText(last);
        window->MaskEdit1->SetText(date);
        return visualiza(window->BitBtn1);
    }
    // The edits are not numbered as in the opening window: the order number goes into Edit3 here
    // and Edit1 there, and the last sheet into Edit1 here and Edit3 there. MaskEdit2 takes the
    // closing date, MaskEdit1 the date of the last entry.
    TQRPrinter* closingTerm(const QString& order, const QString& first, const QString& last, const QString& closing,
                            const QString& lastEntry)
    {
        TFTermoFecha* window = open(FTermoFecha);
        window->Edit3->setText(order);
        window->Edit2->setText(first);
        window->Edit1->setText(last);
        window->MaskEdit2->SetText(closing);
        window->MaskEdit1->SetText(lastEntry);
        return visualiza(window->BitBtn1);
    }

    // Looks each expected text up by name on page 1, so the order does not matter and texts not
    // listed are ignored. The text must match to the last blank; the 1e-9 mm only allow for
    // floating-point rounding.
    static void expectPlaced(const TQRPrinter& store, const std::vector<Placed>& expected)
    {
        const QList<PageText> texts = store.Texts(1);
        for (const Placed& p : expected) {
            const auto found =
                std::find_if(texts.begin(), texts.end(), [&](const PageText& t) { return t.name == p.name; });
            // A missing name ends this helper, as there is nothing to compare, but the calling
            // test goes on.
            ASSERT_NE(found, texts.end()) << p.name;
            EXPECT_EQ(found->text, QString(p.text)) << p.name;
            EXPECT_NEAR(found->box.left(), p.left, 1e-9) << p.name;
            EXPECT_NEAR(found->box.top(), p.top, 1e-9) << p.name;
        }
    }
    // Keeps the order of the store, which matters to callers that compare the whole list.
    static QStringList names(const TQRPrinter& store)
    {
        QStringList result;
        for (const PageText& text : store.Texts(1))
            result << text.name;
        return result;
    }
    // The page printed to a PDF file and read back, blanks run together.
    static QString printedText(TQRPrinter& store)
    {
        // The folder is deleted on return, so the PDF has to be complete and read before then.
        QTemporaryDir folder;
        const QString pdf = folder.filePath("term.pdf");
        PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
        PrinterChoice::Printer().setOutputFileName(pdf);
        PrinterChoice::SetChosen(true);
        store.Print();
        // Printing goes on after Print() returns; the file can be read only once it has ended.
        WaitUntil([] { return !Printing(); });
        // The choice of printer is shared by the whole program, so it is taken back before
        // returning.
        PrinterChoice::SetChosen(false);
        return PdfPageText(pdf, 1).simplified();
    }
    // Black where a signature line is: 58 mm along each, halfway down its
    // 0.26 mm.
    static bool signatureLinesPrinted(const TQRPrinter& store)
    {
        // Letter paper, 215.9 by 279.4 mm, needs 2159 by 2794 pixels at this scale; the width is
        // rounded up to 2160.
        QImage page(2160, 2794, QImage::Format_RGB32); // 10 pixels per mm
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.scale(10, 10);
        store.PaintPage(painter, 1);
        // Ends the painting before pixels are read from the image.
        painter.end();
        // y is cut down, not rounded, to get the pixel row that holds the point. The first line
        // runs from 1587.5 to 1590.1 in pixels; its middle, 158.88 mm, gives row 1588, which lies
        // wholly inside the line.
        const auto dark = [&](double x, double y) { return qGray(page.pixel(qRound(x * 10), int(y * 10))) < 128; };
        // The point at 170 mm lies between the two lines and must be light, so a page that came
        // out dark all over does not pass.
        return dark(49.74 + 58, 158.75 + 0.13) && dark(49.74 + 58, 190.24 + 0.13) && !dark(49.74 + 58, 170);
    }

    Installation tables;
};

// Order number 1, sheets 1 to 100, opened on 02/01/2001. The title band is
// 24.08 mm high: the column header band starts 34.08 mm from the top.
TEST_F(Terms, OpeningTermExample)
{
    tables.setCompany(kCompany);
    TQRPrinter* store = openingTerm("1", "1", "100", "02/01/2001");
    ASSERT_TRUE(store);
    ASSERT_EQ(store->PageCount(), 1);
    // QRLabel3 holds the sentence with gaps of 15, 25 and 15 blanks, and QRLabel14 to QRLabel16
    // are separate texts laid over those gaps at the same height, so the wording and the three
    // left edges depend on each other. The pointers from qPrintable live until the end of the full
    // expression, here the whole call, which is long enough for the comparison.
    expectPlaced(*store,
                 {
                     {"QRLabel18", "1", 128.53, 28.52},
                     {"QRLabel19", "Número de Ordem :", 90.17, 28.52},
                     {"QRLabel3",
                      qPrintable(QString("Contém este livro") + QString(15, ' ') + "folhas numeradas sequencialmente de"
                                 + QString(25, ' ') + "a" + QString(15, ' ')),
                      12.12, 38.31},
                     {"QRLabel14", "100", 44.13, 38.31},
                     {"QRLabel15", "1", 128.80, 38.31},
                     {"QRLabel16", "100", 157.64, 38.31},
                     {"QRLabel4",
                      "que servirá para os lançamentos de pagamentos e recebimentos do contribuinte "
                      "identificado a seguir :",
                      12.12, 48.90},
                     {"QRLabel5", "Nome / Razão Social :", 12.12, 61.60},
                     {"QRDBText1", "Comercial Alvorada Ltda", 54.45, 61.60},
                     {"QRDBText2", "Rua das Flores, 120", 34.61, 72.44},
                     {"QRDBText3", "Centro", 29.05, 82.76},
                     {"QRDBText4", "Recife", 115.83, 82.76},
                     {"QRDBText5", "PE", 183.83, 82.76},
                     {"QRDBText6", "26.1.2345678-9", 69.27, 93.35},
                     {"QRDBText7", "12.345.678/0001-90", 35.40, 103.67},
                     {"QRDBText8", "18.1.001.0012345-6", 145.73, 103.67},
                     {"QRLabel13", "Data Abertura :", 143.35, 133.03},
                     {"QRLabel17", "02/01/2001", 175.89, 133.03},
                 });
    // The two title lines, centred in the band: on the paper's middle, the
    // margins being equal.
    for (const PageText& text : store->Texts(1)) {
        if (text.name == "QRLabel1" || text.name == "QRLabel2") {
            EXPECT_NEAR(text.box.center().x(), 215.9 / 2, 1e-9) << qPrintable(text.name);
        }
    }
    EXPECT_TRUE(signatureLinesPrinted(*store));
    const QString page = printedText(*store);
    // The sentence is made of four texts in the store; only the printed page shows that the
    // numbers fall into the right gaps.
    EXPECT_TRUE(page.contains("Contém este livro 100 folhas numeradas sequencialmente de 1 a 100")) << qPrintable(page);
    EXPECT_TRUE(page.contains("Número de Ordem : 1")) << qPrintable(page);
    EXPECT_TRUE(page.contains("Data Abertura : 02/01/2001")) << qPrintable(page);
}

// Order number 1, sheets 1 to 100, closed on 31/12/2001, last entry on
// 28/12/2001. The title band is 26.19 mm high.
TEST_F(Terms, ClosingTermExample)
{
    tables.setCompany(kCompany);
    TQRPrinter* store = closingTerm("1", "1", "100", "31/12/2001", "28/12/2001");
    ASSERT_TRUE(store);
    ASSERT_EQ(store->PageCount(), 1);
    // The title band is 26.19 - 24.08 = 2.11 mm higher than in the opening term, so the column
    // header texts found in both examples stand that much lower: QRLabel14 at 40.42 instead of
    // 38.31, QRLabel13 at 135.14 instead of 133.03.
    expectPlaced(*store, {
                             {"QRLabel18", "1", 130.65, 26.40},
                             {"QRLabel19", "Número de Ordem :", 90.17, 26.40},
                             {"QRLabel20", "Último Lançamento Efetuado em :", 77.73, 31.17},
                             {"QRLabel21", "28/12/2001", 143.35, 31.17},
                             {"QRLabel14", "100", 44.13, 40.42},
                             {"QRLabel15", "1", 128.80, 40.42},
                             {"QRLabel16", "100", 157.64, 40.42},
                             {"QRLabel4",
                              "que serviu para os lançamentos de pagamentos e recebimentos do contribuinte "
                              "identificado a seguir :",
                              12.12, 51.01},
                             {"QRDBText1", "Comercial Alvorada Ltda", 56.57, 63.71},
                             {"QRDBText8", "18.1.001.0012345-6", 147.85, 105.78},
                             {"QRLabel13", "Data Abertura :", 143.35, 135.14},
                             {"QRLabel17", "31/12/2001", 178.01, 135.14},
                         });
    // The signature lines do not move with the higher title band: the same two places are checked
    // for both terms.
    EXPECT_TRUE(signatureLinesPrinted(*store));
    const QString page = printedText(*store);
    EXPECT_TRUE(page.contains("Contém este livro 100 folhas numeradas sequencialmente de 1 a 100")) << qPrintable(page);
    EXPECT_TRUE(page.contains("Último Lançamento Efetuado em : 28/12/2001")) << qPrintable(page);
    // The closing date stands after the same label as the opening date in the other term.
    EXPECT_TRUE(page.contains("Data Abertura : 31/12/2001")) << qPrintable(page);
}

// Empty sheet numbers print nothing: the sentence keeps its gaps.
TEST_F(Terms, EmptySheetNumbersLeaveGaps)
{
    tables.setCompany(kCompany);
    TQRPrinter* store = openingTerm("1", "", "", "02/01/2001");
    ASSERT_TRUE(store);
    const QStringList printed = names(*store);
    EXPECT_TRUE(printed.contains("QRLabel3"));
    // An empty number is left out of the store altogether; it is not kept as a text without
    // characters.
    for (const char* number : {"QRLabel14", "QRLabel15", "QRLabel16"})
        EXPECT_FALSE(printed.contains(number)) << number;
    // The gaps shrink to one blank each when the text read back is simplified, hence "livro
    // folhas" and "de a".
    EXPECT_TRUE(printedText(*store).contains("Contém este livro folhas numeradas sequencialmente de a"));
}

// Without a company row the column header band does not print: the page has
// the title block and the signature lines only.
TEST_F(Terms, EmptyCompanyTablePrintsTheTitleBlockAndTheSignatureLines)
{
    // Both terms run in one test on the same tables, with no call to setCompany before them.
    for (int closing = 0; closing < 2; ++closing) {
        SCOPED_TRACE(closing ? "closing" : "opening");
        TQRPrinter* store = closing ? closingTerm("1", "1", "100", "31/12/2001", "28/12/2001")
                                    : openingTerm("1", "1", "100", "02/01/2001");
        ASSERT_TRUE(store);
        ASSERT_EQ(store->PageCount(), 1);
        // The closing term has two more texts in its title block, the label and the date of the
        // last entry.
        const QStringList expected =
            closing ? QStringList{"QRLabel1", "QRLabel2", "QRLabel18", "QRLabel19", "QRLabel20", "QRLabel21"}
                    : QStringList{"QRLabel1", "QRLabel2", "QRLabel18", "QRLabel19"};
        // Compares the whole list, so a text too many fails as well as one missing.
        EXPECT_EQ(names(*store), expected);
        // The lines keep their places although the column header band above them is gone.
        EXPECT_TRUE(signatureLinesPrinted(*store));
    }
}

} // namespace
