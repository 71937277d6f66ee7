// The preview window, driven as a person would: the page buttons, the zoom
// box, "Imprimir." (with the printer set-up when no printer is chosen, and
// its choice of PDF/A files) and "Sair.", the caption and icon of the main window,
// several previews open at once.

#include "window_wait.h"
#include "build_wait.h"
#include "pdf_reading.h"
#include "pdf_text.h"
#include "sample_report.h"

#include "app/main_window.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/forms/speed_button.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "reports/preview_handoff.h"
#include "reports/preview_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A sample report whose preview handler is the hand-off, as the program's
// reports do it; optionally held at the start of a page.
class PreviewedSample : public SampleReport {
public:
    explicit PreviewedSample(int rows, int holdAt = 0)
    {
        SetRows(rows);
        report.SetOnStartPage([this, holdAt](TQuickRep*) {
            pageNo->SetCaption(QString("Página %1").arg(++startPages));
            if (startPages == holdAt)
                gate.Pass();
        });
        report.SetOnPreview(&HandOffPreview);
        if (holdAt)
            gate.Close();
    }
    ~PreviewedSample()
    {
        gate.Open();
        WaitUntil([this] { return !report.Building(); });
    }
    // Previews the report; returns the new window once its pages are built.
    TFVisualiza* preview(bool waitForPages = true)
    {
        report.Preview();
        if (waitForPages)
            WaitUntil([this] { return !report.Building(); });
        return FVisualiza;
    }

    Gate gate;
};

class PreviewWindow : public testing::Test {
protected:
    void TearDown() override { FVisualiza = nullptr; }
};

struct ButtonCase {
    int rows;     // 1: one page; 27: five pages
    int from;     // page shown before the click
    int button;   // 1 first, 2 previous, 3 next, 4 last
    int expected; // page shown after
};

class PageButtons : public testing::TestWithParam<ButtonCase> {};

const ButtonCase kButtonCases[] = {
    {1, 1, 1, 1},  {1, 1, 2, 1},  {1, 1, 3, 1},  {1, 1, 4, 1},  {27, 3, 1, 1},
    {27, 3, 2, 2}, {27, 3, 3, 4}, {27, 3, 4, 5}, {27, 1, 2, 1}, {27, 5, 3, 5},
};

TEST_P(PageButtons, MoveWithinThePages)
{
    PreviewedSample sample(GetParam().rows);
    TFVisualiza* window = sample.preview();
    ASSERT_TRUE(window);
    window->QRPreview1->SetPageNumber(GetParam().from);
    ASSERT_EQ(window->QRPreview1->PageNumber(), GetParam().from);
    TSpeedButton* buttons[] = {window->SpeedButton1, window->SpeedButton2, window->SpeedButton3, window->SpeedButton4};
    buttons[GetParam().button - 1]->Click();
    EXPECT_EQ(window->QRPreview1->PageNumber(), GetParam().expected);
    FVisualiza = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Clicks, PageButtons, testing::ValuesIn(kButtonCases));

// The page keys wherever the focus is in the window, Esc for "Sair."; each
// button names its keys.
TEST_F(PreviewWindow, KeysPageThroughAndEscLeaves)
{
    PreviewedSample sample(27);
    QPointer<TFVisualiza> window = sample.preview();
    ASSERT_TRUE(WaitForActiveWindow(window));
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } keys[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 2},
        {Qt::Key_End, Qt::ControlModifier, 5},
        {Qt::Key_PageUp, Qt::NoModifier, 4},
        {Qt::Key_Home, Qt::ControlModifier, 1},
    };
    for (const auto& k : keys) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k.key), k.modifiers);
        EXPECT_EQ(window->QRPreview1->PageNumber(), k.page) << "key " << k.key;
    }
    EXPECT_EQ(window->SpeedButton3->toolTip(), QStringLiteral("Vai para a próxima pagina. (PgDown)"));
    EXPECT_EQ(window->SpeedButton5->toolTip(), QStringLiteral("Imprimir. (Ctrl+P)"));
    EXPECT_EQ(window->SpeedButton6->toolTip(), QStringLiteral("Sair. (Esc)"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    FVisualiza = nullptr;
}

TEST_F(PreviewWindow, OpensMaximizedOnPageOneAtFullSize)
{
    PreviewedSample sample(27);
    Screen->SetCursor(crHourGlass);
    TFVisualiza* window = sample.preview();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_EQ(window->QRPreview1->PageNumber(), 1);
    EXPECT_EQ(window->QRPreview1->Zoom(), 100);
    EXPECT_EQ(window->ComboBox1->currentText(), QString());
    EXPECT_EQ(window->QRPreview1->geometry(), QRect(8, 72, 777, 481));
    EXPECT_EQ(window->SpeedButton3->Hint(), "Vai para a próxima pagina.");
}

TEST_F(PreviewWindow, LastWhileBuildingShowsTheLastPageBuiltSoFar)
{
    PreviewedSample sample(27, 3);
    TFVisualiza* window = sample.preview(false);
    ASSERT_TRUE(WaitUntil([&] { return sample.gate.Holding() && window->QRPreview1->QRPrinter()->PageCount() == 2; }));
    window->SpeedButton4->Click();
    EXPECT_EQ(window->QRPreview1->PageNumber(), 2);
    sample.gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return !sample.report.Building(); }));
    window->SpeedButton4->Click();
    EXPECT_EQ(window->QRPreview1->PageNumber(), 5);
}

TEST_F(PreviewWindow, ZoomBoxTakesWholeNumbers)
{
    PreviewedSample sample(1);
    TFVisualiza* window = sample.preview();
    TQRPreview* preview = window->QRPreview1;
    QLineEdit* zoomText = window->ComboBox1->lineEdit();

    // Typing 150 passes through 1 (ignored), 15 and 150.
    QList<int> zooms;
    for (const char key : {'1', '5', '0'}) {
        QTest::keyClick(zoomText, key);
        zooms << preview->Zoom();
    }
    EXPECT_EQ(zooms, (QList<int>{100, 15, 150}));

    const struct {
        const char* text;
        int zoom;
    } cases[] = {
        {"x", 2},                 // not a number: 2 per cent
        {"", 2},                  // the whole text deleted
        {"1.5", 2},               // not a whole number
        {"90", 90}, {"5000", 90}, // outside 2..2000: no change
        {"2", 2},   {"2000", 2000},
    };
    for (const auto& c : cases) {
        window->ComboBox1->setEditText(c.text);
        EXPECT_EQ(preview->Zoom(), c.zoom) << c.text;
    }

    // Picking from the list.
    window->ComboBox1->setCurrentIndex(window->ComboBox1->findText("400"));
    EXPECT_EQ(preview->Zoom(), 400);
    EXPECT_EQ(window->ComboBox1->count(), 6) << "typed texts are not added to the list";
}

TEST_F(PreviewWindow, SairAndTheCloseBoxDestroyTheWindow)
{
    PreviewedSample sample(1);
    QPointer<TFVisualiza> first = sample.preview();
    first->SpeedButton6->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    QPointer<TFVisualiza> second = sample.preview();
    ASSERT_TRUE(second);
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());

    // A fresh window each time, on page 1 at zoom 100.
    TFVisualiza* third = sample.preview();
    EXPECT_EQ(third->QRPreview1->PageNumber(), 1);
    EXPECT_EQ(third->QRPreview1->Zoom(), 100);
}

TEST_F(PreviewWindow, TakesTheMainWindowsCaptionAndIconAndLeavesItEnabled)
{
    FPrin = MakeForm<TFPrin>();
    FPrin->SetCaption("Main caption");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    FPrin->SetIcon(QIcon(red));
    FPrin->Show();
    ASSERT_TRUE(WaitForActiveWindow(FPrin));

    PreviewedSample sample(1);
    TFVisualiza* window = sample.preview();
    ASSERT_TRUE(WaitForActiveWindow(window));
    EXPECT_EQ(window->Caption(), "Main caption");
    EXPECT_EQ(window->Icon().pixmap(16).toImage(), FPrin->Icon().pixmap(16).toImage());
    EXPECT_TRUE(FPrin->Enabled());

    window->SpeedButton6->Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete FPrin;
    FPrin = nullptr;
}

// "Imprimir." with no printer chosen yet opens the printer set-up first:
// cancelled, nothing prints; confirmed, the pages print on the printer
// chosen, and the choice is kept for the next session.
TEST_F(PreviewWindow, ImprimirWithoutAChoiceAsksForThePrinterFirst)
{
    QTemporaryDir folder;
    PrinterChoice::SetSettingsFile(folder.filePath("livrocaixa.conf"));
    PrinterChoice::SetChosen(false);
    const QString pdf = folder.filePath("book.pdf");
    PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
    PrinterChoice::Printer().setOutputFileName(pdf);
    PreviewedSample sample(7);
    TFVisualiza* window = sample.preview();

    for (const bool confirm : {false, true}) {
        QString confirmText;
        bool asked = false;
        QTimer answer; // answers the dialog once it is up
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            asked = true;
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                confirmText = buttons->button(QDialogButtonBox::Ok)->text();
            confirm ? dialog->accept() : dialog->reject();
        });
        answer.start();
        window->SpeedButton5->Click();
        EXPECT_TRUE(asked);
        EXPECT_EQ(confirmText, "Confirma");
        ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
        EXPECT_EQ(PrinterChoice::Chosen(), confirm);
        EXPECT_EQ(QFile::exists(pdf), confirm);
    }
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_EQ(QSettings(PrinterChoice::SettingsFile(), QSettings::IniFormat).value("Impressora/Arquivo").toString(),
              pdf);
    PrinterChoice::SetChosen(false);
    PrinterChoice::SetSettingsFile(QString());
}

// The set-up's "PDF" tab chooses PDF/A-1b files: the file "Imprimir."
// writes is one, and the choice is kept with the printer for the next
// session; unticked, the files are plain again.
TEST_F(PreviewWindow, ThePdfTabOfTheSetUpChoosesPdfAFiles)
{
    QTemporaryDir folder;
    PrinterChoice::SetSettingsFile(folder.filePath("livrocaixa.conf"));
    const QString pdf = folder.filePath("book.pdf");
    PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
    PrinterChoice::Printer().setOutputFileName(pdf);
    PreviewedSample sample(7);
    TFVisualiza* window = sample.preview();

    for (const bool pdfA : {true, false}) {
        SCOPED_TRACE(pdfA ? "ticked" : "unticked");
        PrinterChoice::SetChosen(false);
        QFile::remove(pdf);
        QString tickText;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                if (box->text().contains("PDF/A")) {
                    tickText = box->text();
                    box->setChecked(pdfA);
                }
            dialog->accept();
        });
        answer.start();
        window->SpeedButton5->Click();
        ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
        EXPECT_EQ(tickText, "Gravar os arquivos PDF como PDF/A-1b (para arquivar e registrar os livros)");
        EXPECT_EQ(XmpProperty(PdfXmp(pdf), "pdfaid:part"), pdfA ? "1" : QString());
        EXPECT_EQ(PdfPageCount(pdf), 2);

        PrinterChoice::SetPdfA(!pdfA);
        PrinterChoice::Restore();
        EXPECT_EQ(PrinterChoice::PdfA(), pdfA) << "kept for the next session";
    }
    PrinterChoice::SetChosen(false);
    PrinterChoice::SetSettingsFile(QString());
}

// A file that exists, chosen in the set-up that "Imprimir." opened, is
// replaced once the set-up's own dialog agreed, without a second question.
TEST_F(PreviewWindow, AFileChosenJustNowIsNotAskedAboutTwice)
{
    QTemporaryDir folder;
    PrinterChoice::SetSettingsFile(folder.filePath("livrocaixa.conf"));
    PrinterChoice::SetChosen(false);
    const QString pdf = folder.filePath("book.pdf");
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("last month's book");
    }
    PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
    PrinterChoice::Printer().setOutputFileName(pdf);
    PreviewedSample sample(7);
    TFVisualiza* window = sample.preview();

    QStringList seen; // the modal windows answered, in order
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (!seen.isEmpty() && seen.back() == modal->metaObject()->className()))
            return;
        seen << modal->metaObject()->className();
        // Answered from the next turn of the loop: a click may open a
        // modal box of its own.
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal))
            QTimer::singleShot(
                0, dialog, [dialog] { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); });
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Yes)->click(); });
    });
    answer.start();
    window->SpeedButton5->Click();
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    answer.stop();
    EXPECT_EQ(seen.value(0), "QPrintDialog");
    EXPECT_EQ(PdfPageCount(pdf), 2);
    PrinterChoice::SetChosen(false);
    PrinterChoice::SetSettingsFile(QString());
}

// Two previews open at once, each showing and printing its own report.
TEST_F(PreviewWindow, SeveralPreviewsEachOnItsOwnPages)
{
    QTemporaryDir folder;
    PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
    PrinterChoice::SetChosen(true);

    PreviewedSample book(27);
    book.titleLabel->SetCaption("Cash book");
    TFVisualiza* first = book.preview();
    PreviewedSample term(1);
    term.titleLabel->SetCaption("Opening term");
    TFVisualiza* second = term.preview();
    ASSERT_NE(first, second);
    EXPECT_EQ(FVisualiza, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->QRPreview1->QRPrinter()->PageCount(), 5);
    EXPECT_EQ(second->QRPreview1->QRPrinter()->PageCount(), 1);

    const QString firstPdf = folder.filePath("first.pdf");
    PrinterChoice::Printer().setOutputFileName(firstPdf);
    first->SpeedButton5->Click();
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    const QString secondPdf = folder.filePath("second.pdf");
    PrinterChoice::Printer().setOutputFileName(secondPdf);
    second->SpeedButton5->Click();
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    PrinterChoice::SetChosen(false);

    EXPECT_EQ(PdfPageCount(firstPdf), 5);
    EXPECT_TRUE(PdfPageText(firstPdf, 1).contains("Cash book"));
    EXPECT_EQ(PdfPageCount(secondPdf), 1);
    EXPECT_TRUE(PdfPageText(secondPdf, 1).contains("Opening term"));
}

} // namespace
