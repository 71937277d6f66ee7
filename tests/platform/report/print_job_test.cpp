// A print job paints the pages a preview holds, whatever happened to the
// report's data since; a PDF file carries the document's title, author,
// creator and the report's own entries with its fonts embedded, is PDF/A-1b
// when the printer says so, with the same pages, and is written whole or
// not at all.

#include "pdf_reading.h"
#include "pdf_text.h"
#include "preview_run.h"
#include "sample_report.h"

#include "platform/report/print_job.h"
#include "platform/report/printer_choice.h"
#include "platform/report/xmp_packet.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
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
        return ReportDocument{"Livro Caixa 01/03/2025 a 31/03/2025 — Padaria São João",
                              "Padaria São João",
                              "Livro Caixa",
                              1,
                              {{"LivroCaixaSelo", "Período fechado até 31/03/2025", "Selo do período fechado"}},
                              {}};
    });
    const auto store = PreviewToEnd(sample.report);
    ASSERT_EQ(store->PageCount(), 4);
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
    EXPECT_EQ(sample.beforePrints, 1) << "no second run of the report";
    ASSERT_EQ(PdfPageCount(pdf), 4);
    EXPECT_TRUE(PdfPageText(pdf, 1).contains("Report title"));
    EXPECT_TRUE(PdfPageText(pdf, 4).contains("row 20"));
    EXPECT_TRUE(PdfPageText(pdf, 4).contains("Página 4"));

    EXPECT_EQ(PdfInfoField(pdf, "Title"), "Livro Caixa 01/03/2025 a 31/03/2025 — Padaria São João");
    EXPECT_EQ(PdfInfoField(pdf, "Author"), "Padaria São João");
    EXPECT_EQ(PdfInfoField(pdf, "Creator"), "Livro Caixa");
    EXPECT_EQ(PdfInfoEntry(pdf, "LivroCaixaSelo"), "Período fechado até 31/03/2025");
    EXPECT_GT(PdfFontCount(pdf), 0);
    EXPECT_EQ(FontsNotEmbedded(pdf), QStringList());
    // A plain PDF stays as it was: no PDF/A parts.
    EXPECT_EQ(PdfXmp(pdf), QString());
    EXPECT_TRUE(PdfObjects(pdf).Catalog("/OutputIntents").isUndefined());
    EXPECT_EQ(QpdfProblems(pdf), QString());
    EXPECT_EQ(filesInFolder(), QStringList{"livro.pdf"});
}

// A PDF/A-1b file shows a tool what the standard asks: the identification
// in an XMP packet that says what the document info says (texts with
// accents, XML's own characters, a character beyond 16 bits, control
// characters, which both show as blanks), the sRGB output intent, every
// font embedded, no transparency nor encryption, the file's identifier in
// its last trailer,
// nothing qpdf finds wrong; and it has the pages a plain file has.
TEST_F(PrintJobTest, PdfAFileShowsWhatTheStandardAsksWithThePlainPages)
{
    const struct {
        QString title, author, seal; // as the report gives them
        QString shownTitle, shownAuthor, shownSeal;
    } cases[] = {
        {"Livro Caixa 01/03/2025 a 31/03/2025 — Silva & Filhos <Matriz> \"Ltda\"", "Silva & Filhos <Matriz> \"Ltda\"",
         "Fechado até 31/03/2025 & <selo>", "Livro Caixa 01/03/2025 a 31/03/2025 — Silva & Filhos <Matriz> \"Ltda\"",
         "Silva & Filhos <Matriz> \"Ltda\"", "Fechado até 31/03/2025 & <selo>"},
        {"Termo de Abertura — Padaria São João \U0001F35E", "Padaria São João \U0001F35E", "",
         "Termo de Abertura — Padaria São João \U0001F35E", "Padaria São João \U0001F35E", ""},
        {"Livro\tCaixa", "Padaria\x01São João\n",
         "a\x1F"
         "b",
         "Livro Caixa", "Padaria São João", "a b"},
    };
    SampleReport sample;
    sample.SetRows(20); // four pages
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        sample.report.SetDocument([&c] {
            return ReportDocument{c.title, c.author, "Livro Caixa", 1, {{"LivroCaixaSelo", c.seal, "Selo do período"}},
                                  {}};
        });
        const auto store = PreviewToEnd(sample.report);
        printer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        ASSERT_EQ(PrintJob(store, printer).Run(), PrintJob::Outcome::Printed);

        EXPECT_EQ(QpdfProblems(pdf), QString());
        const QString xmp = PdfXmp(pdf);
        EXPECT_EQ(XmpProperty(xmp, "pdfaid:part"), "1");
        EXPECT_EQ(XmpProperty(xmp, "pdfaid:conformance"), "B");
        EXPECT_EQ(PdfInfoEntry(pdf, "Title"), c.shownTitle);
        EXPECT_EQ(XmpProperty(xmp, "dc:title"), c.shownTitle);
        EXPECT_EQ(PdfInfoEntry(pdf, "Author"), c.shownAuthor);
        EXPECT_EQ(XmpProperty(xmp, "dc:creator"), c.shownAuthor);
        EXPECT_EQ(PdfInfoEntry(pdf, "Creator"), "Livro Caixa");
        EXPECT_EQ(XmpProperty(xmp, "xmp:CreatorTool"), "Livro Caixa");
        EXPECT_EQ(XmpProperty(xmp, "pdf:Producer"), PdfInfoEntry(pdf, "Producer"));
        EXPECT_EQ(PdfInfoEntry(pdf, "LivroCaixaSelo"), c.shownSeal);
        EXPECT_EQ(XmpProperty(xmp, "lc:LivroCaixaSelo"), c.shownSeal);
        EXPECT_EQ(XmpProperty(xmp, "pdfaSchema:namespaceURI"), kOwnXmpNamespace);
        EXPECT_EQ(XmpProperty(xmp, "pdfaProperty:name"), "LivroCaixaSelo");
        // One moment in both: the info's date is the XMP's.
        EXPECT_TRUE(QDateTime::fromString(XmpProperty(xmp, "xmp:CreateDate"), Qt::ISODate).isValid());
        EXPECT_EQ(PdfInfoEntry(pdf, "CreationDate"), XmpProperty(xmp, "xmp:CreateDate"));

        const PdfObjects objects(pdf);
        const QJsonArray intents = objects.Catalog("/OutputIntents").toArray();
        ASSERT_EQ(intents.size(), 1);
        const QJsonObject intent = objects.Dictionary(intents.at(0));
        EXPECT_EQ(intent.value("/S").toString(), "/GTS_PDFA1");
        EXPECT_EQ(objects.Dictionary(intent.value("/DestOutputProfile")).value("/N").toInt(), 3) << "an RGB profile";
        EXPECT_EQ(objects.PdfA1Breaches(), QStringList());
        EXPECT_TRUE(objects.Trailer().value("/ID").isArray()) << "the identifier in the last trailer";
        EXPECT_EQ(PdfInfoField(pdf, "Encrypted"), "no");
        EXPECT_GT(PdfFontCount(pdf), 0);
        EXPECT_EQ(FontsNotEmbedded(pdf), QStringList());

        const QStringList archived = PageRenders(pdf);
        printer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
        ASSERT_EQ(PrintJob(store, printer).Run(), PrintJob::Outcome::Printed);
        EXPECT_EQ(PdfXmp(pdf), QString());
        EXPECT_EQ(archived.size(), 4);
        EXPECT_EQ(archived, PageRenders(pdf));
    }
}

// A see-through colour is transparency, which PDF/A-1 forbids: a plain
// file keeps it, a PDF/A file paints the colour opaque.
TEST_F(PrintJobTest, PdfALeavesTransparencyOut)
{
    SampleReport sample;
    sample.SetRows(3);
    sample.title->SetColor(QColor(255, 0, 0, 128));
    const auto store = PreviewToEnd(sample.report);
    ASSERT_EQ(PrintJob(store, printer).Run(), PrintJob::Outcome::Printed);
    EXPECT_FALSE(PdfObjects(pdf).PdfA1Breaches().isEmpty()) << "the plain file's transparency";
    printer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    ASSERT_EQ(PrintJob(store, printer).Run(), PrintJob::Outcome::Printed);
    EXPECT_EQ(PdfObjects(pdf).PdfA1Breaches(), QStringList());
    EXPECT_EQ(QpdfProblems(pdf), QString());
}

// PDF/A-1 allows 8,191 elements in an array, and the writer lists every
// page in one: a longer PDF/A file is refused before anything is written,
// saying why; the earlier file stays.
TEST_F(PrintJobTest, PdfABeyondItsPageLimitIsRefusedBeforeWriting)
{
    SampleReport sample;
    sample.SetRows(5 + 6 * 8190 + 1); // 8,192 pages, the last with one row and the total
    const auto store = PreviewToEnd(sample.report);
    ASSERT_EQ(store->PageCount(), 8192);
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("last month's book");
    }
    printer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    PrintJob job(store, printer);
    EXPECT_EQ(job.Run(), PrintJob::Outcome::Failed);
    EXPECT_EQ(job.PagesDone(), 0);
    EXPECT_EQ(job.ErrorText(), "Este PDF não pode ser PDF/A-1b: tem 8.192 páginas, e um PDF/A-1b tem no máximo 8.191. "
                               "Grave o período em partes, ou como PDF comum.");
    QFile earlier(pdf);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), "last month's book");
    EXPECT_EQ(filesInFolder(), QStringList{"livro.pdf"});
}

// Cancelled or failed, a job leaves the file that was there before as it
// was, and no partial one beside it.
TEST_F(PrintJobTest, CancelledOrFailedLeavesTheEarlierFileAndNoPartOne)
{
    SampleReport sample;
    sample.SetRows(40);
    const auto store = PreviewToEnd(sample.report);
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("the book printed last month");
    }

    PrintJob cancelled(store, printer);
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

    printer.setOutputFileName(folder.filePath("no such folder/livro.pdf"));
    PrintJob failed(store, printer);
    EXPECT_EQ(failed.Run(), PrintJob::Outcome::Failed);
    EXPECT_TRUE(failed.ErrorText().startsWith("Não foi possível gravar o arquivo")) << failed.ErrorText().toStdString();
    EXPECT_TRUE(failed.ErrorText().contains("livro.pdf"));
    EXPECT_TRUE(
        failed.ErrorText().endsWith(": a pasta do arquivo não existe; escolha uma pasta que exista ou crie a pasta."))
        << failed.ErrorText().toStdString();
    EXPECT_FALSE(failed.ErrorText().contains("tabelas")) << "no advice about tables for a PDF";
    EXPECT_EQ(filesInFolder(), QStringList{"livro.pdf"});
}

} // namespace
