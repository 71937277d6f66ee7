// The cash book printed on a print server's queue, as a person prints it:
// the period window, "Visualiza", "Imprimir." in the preview. The last sheet
// printed moves on only when the server has printed the book; a queue that
// refuses it, a queue deleted while chosen and a server that is down each
// leave it where it was, with one box naming the printer and why. The server
// is a cupsd of the test's own, its queue printing into a PDF file.

#include "build_wait.h"
#include "installation.h"
#include "message_box_script.h"
#include "pdf_text.h"
#include "private_cups.h"
#include "window_wait.h"

#include "app/main_window.h"
#include "data/table_layouts.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "platform/table/session.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/preview_window.h"
#include "reports/sheet_record.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// The page size pdfinfo gives for page 1.
QString PageSize(const QString& pdf)
{
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished();
    for (const QString& line : QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Page size:"))
            return line.section(':', 1).simplified();
    return {};
}

class CashBookOnCups : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Start()) << server.Failure().toStdString();
        ASSERT_TRUE(server.AddQueue("escritorio"));
        Application->CreateForm(FRelLancamento);
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
        PrinterChoice::Printer().setOutputFormat(QPrinter::NativeFormat);
        PrinterChoice::Printer().setPrinterName("escritorio");
        ASSERT_EQ(PrinterChoice::Printer().printerName(), "escritorio");
        PrinterChoice::SetChosen(true);
        // Twelve pages of January.
        for (int i = 0; i < 250; ++i)
            tables.addEntry(QString("%1/01/2001").arg(1 + i % 28, 2, 10, QChar('0')), "Venda", 10, 0, 10.0 * (i + 1));
    }
    void TearDown() override
    {
        PrinterChoice::SetChosen(false);
        delete FLivroCaixa;
        delete FPrin;
        FLivroCaixa = nullptr;
        FPrin = nullptr;
        FVisualiza = nullptr;
        FRelLancamento = nullptr;
    }

    // January previewed from the period window and printed from the
    // preview, waited for.
    void printJanuary()
    {
        if (!FLivroCaixa)
            FLivroCaixa = MakeForm<TFLivroCaixa>();
        FLivroCaixa->Show();
        ASSERT_TRUE(WaitForActiveWindow(FLivroCaixa));
        FLivroCaixa->MaskEdit1->SetText("01/01/2001");
        FLivroCaixa->MaskEdit2->SetText("31/01/2001");
        FLivroCaixa->BitBtn1->click();
        ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
        ASSERT_EQ(FVisualiza->QRPreview1->QRPrinter()->PageCount(), 12);
        FVisualiza->SpeedButton5->Click();
        ASSERT_TRUE(WaitFor([] { return !Printing(); }, 30000));
    }
    int lastSheet() const { return LastPrintedSheet(Session.AliasPath(kTablesAlias)); }

    PrivateCups server;
    Installation tables;
};

TEST_F(CashBookOnCups, ThePrintedBookMovesTheSheetOnAndNothingElseDoes)
{
    ASSERT_EQ(lastSheet(), 0);
    {
        MessageBoxScript boxes; // the book printed whole: the offer to close its period, declined
        boxes.Expect(
            QStringLiteral("O livro caixa até 31/01/2001 foi impresso. Deseja fechar o período até 31/01/2001, "
                           "para que os lançamentos fiquem como impressos?"),
            "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION, IDNO);
        printJanuary();
    }
    EXPECT_EQ(lastSheet(), 12);
    const QString printed = server.OutputOf("escritorio");
    ASSERT_EQ(PdfPageCount(printed), 12);
    EXPECT_TRUE(PdfPageText(printed, 12).contains("Página 12"));
    EXPECT_TRUE(PageSize(printed).contains("letter")) << PageSize(printed).toStdString();
    EXPECT_TRUE(server.ActiveJobs("escritorio").isEmpty());
    EXPECT_EQ(server.EndedJobs("escritorio").size(), 1);
    QFile::remove(printed);

    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString why;
    };
    const std::vector<Case> cases = {
        {"the queue rejects jobs", [this] { ASSERT_TRUE(server.Command("cupsreject", {"escritorio"})); },
         "a fila da impressora não está aceitando trabalhos"},
        {"the queue was deleted while chosen",
         [this] {
             ASSERT_TRUE(server.Command("lpadmin", {"-x", "escritorio"}));
         },
         "a impressora não existe no servidor de impressão"},
        {"the server is down", [this] { server.Stop(); }, "o servidor de impressão (CUPS) não está respondendo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        MessageBoxScript boxes;
        boxes.Expect("A impressão em \"escritorio\" não foi feita: " + c.why + ".", "Alvorenta - Erro",
                     MB_OK | MB_ICONERROR);
        printJanuary();
        boxes.Verify();
        EXPECT_EQ(lastSheet(), 12) << "no sheet counts";
        EXPECT_FALSE(QFile::exists(printed));
    }
}

} // namespace
