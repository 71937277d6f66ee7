// Printing: the report runs again on the user-interface thread, every page
// going to the chosen printer; print to file makes a PDF; no printer and no
// choice, or a build under way, and nothing happens.

#include "build_wait.h"
#include "pdf_text.h"
#include "sample_report.h"

#include "platform/report/printer_choice.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class Printing : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pdf = folder.filePath("book.pdf");
        PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
        PrinterChoice::Printer().setOutputFileName(pdf);
        PrinterChoice::SetChosen(true);
    }
    void TearDown() override { PrinterChoice::SetChosen(false); }

    QTemporaryDir folder;
    QString pdf;
};

TEST_F(Printing, PrintToFileWritesEveryPage)
{
    SampleReport sample;
    sample.SetRows(20); // four pages
    QThread* printThread = nullptr;
    sample.report.SetBeforePrint([&](TQuickRep*, bool&) {
        sample.startPages = 0;
        printThread = QThread::currentThread();
    });
    sample.report.Print();
    EXPECT_EQ(printThread, QThread::currentThread());
    ASSERT_EQ(PdfPageCount(pdf), 4);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains("Report title"));
    EXPECT_TRUE(PdfPageText(pdf, 4).contains("Página 4"));
    EXPECT_FALSE(sample.report.Building());
}

// The print is a run of its own: BeforePrint runs again, so pages are
// numbered from 1 again after a preview.
TEST_F(Printing, PrintAfterPreviewRunsTheReportAgain)
{
    SampleReport sample;
    sample.SetRows(6);
    std::shared_ptr<TQRPrinter> store;
    sample.report.SetOnPreview([&](TQRPrinter* sender) { store = sender->shared_from_this(); });
    sample.report.Preview();
    ASSERT_TRUE(WaitForBuild(*store));
    store->Print();
    EXPECT_EQ(sample.beforePrints, 2);
    ASSERT_EQ(PdfPageCount(pdf), 2);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains("Página 1"));
    EXPECT_TRUE(PdfPageText(pdf, 2).contains("Página 2"));
    EXPECT_EQ(store->PageCount(), 2) << "the preview keeps its own pages";
}

TEST_F(Printing, IgnoredWhileAPreviewIsBuilding)
{
    SampleReport sample;
    sample.SetRows(20);
    Gate gate;
    gate.Close();
    sample.report.SetOnStartPage([&](TQuickRep*) { gate.Pass(); });
    std::shared_ptr<TQRPrinter> store;
    sample.report.SetOnPreview([&](TQRPrinter* sender) { store = sender->shared_from_this(); });
    sample.report.Preview();
    ASSERT_TRUE(WaitUntil([&] { return gate.Holding(); }));
    store->Print();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(sample.beforePrints, 1);
    gate.Open();
    ASSERT_TRUE(WaitForBuild(*store));
}

TEST_F(Printing, NothingWithoutAPrinterOrAChoice)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    PrinterChoice::SetChosen(false);
    EXPECT_EQ(PrinterChoice::Target(), nullptr);
    SampleReport sample;
    sample.SetRows(3);
    sample.report.Print();
    EXPECT_EQ(sample.beforePrints, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
