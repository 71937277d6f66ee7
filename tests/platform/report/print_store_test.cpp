// Printing a page store from the program: on the chosen printer, in slices
// behind a progress window with "Cancela", asking before a PDF file is
// replaced; the report hears of a print that went through. No printer and
// no choice, a build under way, or another print running: nothing happens.

#include "build_wait.h"
#include "message_box_script.h"
#include "pdf_text.h"
#include "preview_run.h"
#include "sample_report.h"

#include "platform/forms/application.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// PrinterChoice is shared by the whole process, so SetUp points it at this test's folder and
// TearDown clears the choice again. The owner widget is the parent given to Print, which is how a
// test finds the progress window. The AfterPrint handler records each store reported as printed,
// so an empty list means the report was told of nothing.
class PrintStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pdf = folder.filePath("book.pdf");
        PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
        PrinterChoice::Printer().setOutputFileName(pdf);
        PrinterChoice::SetChosen(true);
        sample.report.SetAfterPrint([this](TQRPrinter* store) { printedStores.push_back(store); });
    }
    void TearDown() override
    {
        // A print goes on from the event loop after Print returns. When an assertion ends a test
        // early, it must still finish here, before the owner, the report and the folder it uses
        // are destroyed.
        WaitUntil([] { return !Printing(); });
        PrinterChoice::SetChosen(false);
    }
    // Null when no progress window exists, which some tests rely on.
    QProgressDialog* progressWindow() const { return owner.findChild<QProgressDialog*>(); }
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
    QString pdf;
    QWidget owner;
    SampleReport sample;
    std::vector<TQRPrinter*> printedStores;
};

TEST_F(PrintStoreTest, PrintsTheStoresPagesAndTellsTheReport)
{
    sample.SetRows(20); // four pages
    const auto store = PreviewToEnd(sample.report);
    store->Print(&owner);
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    EXPECT_EQ(PdfPageCount(pdf), 4);
    EXPECT_EQ(sample.beforePrints, 1) << "the preview's pages, not a second run";
    EXPECT_EQ(printedStores, std::vector<TQRPrinter*>{store.get()});
    // It goes once it was on the screen (or after a second at most): one
    // hidden before it showed would leave no window active.
    EXPECT_TRUE(WaitUntil([this] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return progressWindow() == nullptr;
    })) << "the progress window is gone";
}

// A print to a PDF file that went through is handed on (the program offers
// to sign it there), with the file, the report's title and the owner; a
// print that failed is not.
TEST_F(PrintStoreTest, APdfFileWrittenIsHandedOn)
{
    struct Handed {
        QString file;
        QString title;
        QWidget* owner;
    };
    std::vector<Handed> handed;
    SetPrintedToFileHandler([&](const QString& file, const QString& title, QWidget* to) {
        handed.push_back({file, title, to});
    });
    const auto store = PreviewToEnd(sample.report);
    store->Print(&owner);
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].file, pdf);
    EXPECT_EQ(handed[0].title, store->Document().title);
    EXPECT_EQ(handed[0].owner, &owner);

    int failures = 0; // the failure's own box
    Application->SetMessageBoxHandler([&](const QString&, const QString&, int) { return ++failures, IDOK; });
    PrinterChoice::Printer().setOutputFileName(folder.filePath("nenhuma/pasta/book.pdf"));
    store->Print(&owner, ReplaceQuestion::AlreadyAnswered);
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(handed.size(), 1u);
    SetPrintedToFileHandler({});
}

// Ten thousand pages: the events keep flowing while the pages are painted,
// the progress window advances, and "Cancela" stops the print with no file
// left behind.
TEST_F(PrintStoreTest, LongPrintKeepsTheWindowsAliveAndCancelaLeavesNoFile)
{
    // 59999 rows: 5 on page 1 and 6 on each of the next 9999. The last of these pages is full and
    // has no room for the summary band, hence "at least" 10000 below.
    sample.SetRows(5 + 6 * 9999);
    const auto store = PreviewToEnd(sample.report);
    ASSERT_GE(store->PageCount(), 10000);

    int ticks = 0;
    std::vector<int> seen; // the progress shown at each tick
    QTimer ticker;
    ticker.setInterval(5);
    // The timer fires only while events are being handled. A value is kept only when it is higher
    // than the last, so five entries in the list mean that the window advanced between ticks, not
    // just that time passed.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        if (QProgressDialog* progress = progressWindow())
            if (seen.empty() || progress->value() > seen.back())
                seen.push_back(progress->value());
    });
    ticker.start();
    store->Print(&owner);
    QProgressDialog* progress = progressWindow();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->maximum(), store->PageCount());
    EXPECT_TRUE(progress->labelText().endsWith(QString("de %1...").arg(store->PageCount())));

    ASSERT_TRUE(WaitUntil([&] { return seen.size() >= 5; })) << "ticks: " << ticks;
    EXPECT_TRUE(Printing());
    // Makes sure the click comes while pages are still left to paint; otherwise the test would not
    // show a cancel at all.
    EXPECT_LT(seen.back(), store->PageCount());
    auto* cancela = progress->findChild<QPushButton*>();
    ASSERT_NE(cancela, nullptr);
    EXPECT_EQ(cancela->text(), "Cancela");
    // The click only asks for the stop, so the test waits for the print to end before it looks at
    // the folder.
    cancela->click();
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    EXPECT_EQ(filesInFolder(), QStringList{});
    EXPECT_TRUE(printedStores.empty());
}

TEST_F(PrintStoreTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    sample.SetRows(3);
    const auto store = PreviewToEnd(sample.report);
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("last month's book");
    }
    const QString question = "O arquivo " + QDir::toNativeSeparators(pdf) + " já existe.\nDeseja substituí-lo?";
    MessageBoxScript boxes;
    // The answer is scripted before Print, which asks its question before it returns. After IDNO
    // no print is running, so there is nothing to wait for.
    boxes.Expect(question, "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION, IDNO);
    store->Print(&owner);
    EXPECT_FALSE(Printing());
    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "last month's book");

    boxes.Expect(question, "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION, IDYES);
    store->Print(&owner);
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    // One page is the new file: page header, title, column header, three rows and summary take 70
    // of the 80 mm.
    EXPECT_EQ(PdfPageCount(pdf), 1);
    boxes.Verify();
}

TEST_F(PrintStoreTest, AFailureIsShownAndNotTakenForAPrint)
{
    sample.SetRows(3);
    const auto store = PreviewToEnd(sample.report);
    // The folder "gone" is never created, so the file cannot be written.
    const QString target = folder.filePath("gone/book.pdf");
    PrinterChoice::Printer().setOutputFileName(target);
    QStringList shown; // the reason is the system's own words: only the start is ours
    Application->SetMessageBoxHandler([&](const QString& text, const QString& title, int flags) {
        // Title, text and flags are joined into one string: its start can be checked up to the
        // path and its end for the flags, leaving out the system's words between them.
        shown << title + " | " + text + " | " + QString::number(flags);
        return IDOK;
    });
    store->Print(&owner);
    ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Alvorenta - Erro | Não foi possível gravar o arquivo "
                                         + QDir::toNativeSeparators(target)))
        << shown.first().toStdString();
    EXPECT_TRUE(shown.first().endsWith(QString::number(MB_OK | MB_ICONERROR)));
    EXPECT_TRUE(printedStores.empty());
}

TEST_F(PrintStoreTest, IgnoredWhileThePagesAreBeingBuilt)
{
    sample.SetRows(20);
    Gate gate;
    gate.Close();
    // Replaces the sample's own handler, so the page captions are not numbered here. The closed
    // gate holds the build at the start of a page.
    sample.report.SetOnStartPage([&](TQuickRep*) { gate.Pass(); });
    std::shared_ptr<TQRPrinter> store;
    // PreviewToEnd would not do: it waits for the build, which the gate is holding.
    sample.report.SetOnPreview([&](TQRPrinter* sender) { store = sender->shared_from_this(); });
    sample.report.Preview();
    ASSERT_TRUE(WaitUntil([&] { return gate.Holding(); }));
    store->Print(&owner);
    EXPECT_FALSE(Printing());
    gate.Open();
    ASSERT_TRUE(WaitForBuild(*store));
    // Checked after the build has ended, so a request that was merely put off until then would
    // show up as well.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(PrintStoreTest, NothingWithoutAPrinterOrAChoice)
{
    // A default printer could serve as the target even without a choice, so the test has meaning
    // only on a machine that has none.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    PrinterChoice::SetChosen(false);
    EXPECT_EQ(PrinterChoice::Target(), nullptr);
    sample.SetRows(3);
    const auto store = PreviewToEnd(sample.report);
    store->Print(&owner);
    EXPECT_FALSE(Printing());
    // The file name from SetUp is still set on the printer, so a print that ran in spite of the
    // missing choice would leave this file.
    EXPECT_FALSE(QFile::exists(pdf));
}

// The choice of a PDF file, PDF/A or not, outlives the session; a printer
// that is gone does not, and PDF/A is off in a choice saved without it.
TEST_F(PrintStoreTest, TheChoiceIsKeptForTheNextSession)
{
    PrinterChoice::SetSettingsFile(folder.filePath("livrocaixa.conf"));
    PrinterChoice::SetPdfA(true);
    PrinterChoice::Save();
    PrinterChoice::SetChosen(false);
    PrinterChoice::SetPdfA(false);
    PrinterChoice::Printer().setOutputFileName(QString());
    PrinterChoice::Restore();
    EXPECT_TRUE(PrinterChoice::Chosen());
    EXPECT_TRUE(PrinterChoice::PdfA());
    EXPECT_EQ(PrinterChoice::Printer().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(PrinterChoice::Printer().outputFileName(), pdf);

    QFile::remove(folder.filePath("livrocaixa.conf"));
    {
        QFile settings(folder.filePath("livrocaixa.conf"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Impressora]\nNome=Impressora que saiu da rede\n");
    }
    PrinterChoice::SetChosen(false);
    PrinterChoice::Restore();
    EXPECT_FALSE(PrinterChoice::Chosen());
    EXPECT_FALSE(PrinterChoice::PdfA());
    PrinterChoice::SetSettingsFile(QString());
}

} // namespace
