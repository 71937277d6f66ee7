// A print job paints the pages a preview holds, whatever happened to the
// report's data since; a PDF file carries the document's title, author and
// creator with its fonts embedded, and is written whole or not at all.

#include "pdf_text.h"
#include "preview_run.h"
#include "sample_report.h"

#include "platform/report/print_job.h"
#include "platform/report/printer_choice.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PrintJobTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
    // without its folder.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        pdf = folder.filePath("livro.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    // Hidden files are listed too, so a partial file whose name starts with a dot would also be
    // noticed.
    QStringList filesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    // Declared before the printer and so destroyed after it: the folder is deleted only once the
    // printer is gone.
    QTemporaryDir folder;
    QString pdf;
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PrintJobTest, PrintsThePagesThePreviewHoldsNotAFreshRun)
{
    SampleReport sample;
    sample.SetRows(20); // four pages
    sample.report.SetDocument([] {
        return ReportDocument{"Livro Caixa 01/03/2025 a 31/03/2025 — Padaria São João", "Padaria São João",
                              "Livro Caixa", 1};
    });
    const auto store = PreviewToEnd(sample.report);
    ASSERT_EQ(store->PageCount(), 4);
    // Three rows would fit on one page, so the four pages and the "row 20" found below can only
    // come from the store.
    sample.SetRows(3); // the data changes after the preview
    sample.titleLabel->SetCaption("Changed title");

    PrintJob job(store, printer);
    std::vector<int> progress;
    EXPECT_EQ(job.Run([&](int done, int total) {
        EXPECT_EQ(total, 4);
        progress.push_back(done);
    }),
              PrintJob::Outcome::Printed);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
    // The one call counted is the preview's own.
    EXPECT_EQ(sample.beforePrints, 1) << "no second run of the report";
    ASSERT_EQ(PdfPageCount(pdf), 4);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains("Report title"));
    EXPECT_TRUE(PdfPageText(pdf, 4).contains("row 20"));
    EXPECT_TRUE(PdfPageText(pdf, 4).contains("Página 4"));

    EXPECT_EQ(PdfInfoField(pdf, "Title"), "Livro Caixa 01/03/2025 a 31/03/2025 — Padaria São João");
    EXPECT_EQ(PdfInfoField(pdf, "Author"), "Padaria São João");
    EXPECT_EQ(PdfInfoField(pdf, "Creator"), "Livro Caixa");
    const QStringList fonts = PdfFonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    // The pattern is tied to the end of the line: a "yes", two more yes/no columns, then two
    // numbers. A "yes" in the font's name therefore cannot pass for the embedding column.
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QRegularExpression(R"(\s+yes\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)")))
            << "not embedded: " << font.toStdString();
    EXPECT_EQ(filesInFolder(), QStringList{"livro.pdf"});
}

// Cancelled or failed, a job leaves the file that was there before as it
// was, and no partial one beside it.
TEST_F(PrintJobTest, CancelledOrFailedLeavesTheEarlierFileAndNoPartOne)
{
    SampleReport sample;
    // Page 1 takes 5 rows and pages 2 to 6 take 30, which leaves 5 for page 7; cancelling at page
    // 3 thus stops the job midway.
    sample.SetRows(40);
    const auto store = PreviewToEnd(sample.report);
    {
        // The inner scope closes the file, so its text is on disk before the job starts.
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the book printed last month");
    }

    PrintJob cancelled(store, printer);
    // The job is cancelled from inside its own Run, by the progress callback; PagesDone then shows
    // that no page was counted after the third.
    EXPECT_EQ(cancelled.Run([&](int done, int) {
        if (done == 3)
            cancelled.Cancel();
    }),
              PrintJob::Outcome::Cancelled);
    EXPECT_EQ(cancelled.PagesDone(), 3);
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "the book printed last month");
    EXPECT_EQ(filesInFolder(), QStringList{"livro.pdf"});

    // QPrinter does not create missing folders, so this path cannot be opened for writing.
    printer.setOutputFileName(folder.filePath("no such folder/livro.pdf"));
    PrintJob failed(store, printer);
    EXPECT_EQ(failed.Run(), PrintJob::Outcome::Failed);
    EXPECT_TRUE(failed.ErrorText().startsWith("Não foi possível gravar o arquivo")) << failed.ErrorText().toStdString();
    EXPECT_TRUE(failed.ErrorText().contains("livro.pdf"));
    EXPECT_EQ(filesInFolder(), QStringList{"livro.pdf"});
}

} // namespace
