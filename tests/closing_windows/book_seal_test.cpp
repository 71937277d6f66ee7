// The printed book of a closed period names the seal of its closing: the
// first 16 hex digits below the totals of its last page, in small type, and
// in the PDF file's metadata; a book of a period still open carries none.
// Printed from the preview into PDF files, read back with poppler.

#include "closing_windows_fixture.h"

#include "build_wait.h"
#include "pdf_text.h"
#include "window_wait.h"

#include "ledger/seal.h"
#include "message_box_script.h"
#include "periods/closing.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_preview.h"
#include "reports/cash_book_window.h"
#include "reports/preview_window.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class BookSeal : public ClosingWindowsFixture {
protected:
    // The book of the period printed into `file`, as from the period window.
    void print(const QString& from, const QString& to, const QString& file)
    {
        if (!FLivroCaixa)
            FLivroCaixa = MakeForm<TFLivroCaixa>();
        FLivroCaixa->Show();
        ASSERT_TRUE(WaitForActiveWindow(FLivroCaixa));
        FLivroCaixa->MaskEdit1->SetText(from);
        FLivroCaixa->MaskEdit2->SetText(to);
        FLivroCaixa->BitBtn1->click();
        ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
        PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
        PrinterChoice::Printer().setOutputFileName(file);
        PrinterChoice::SetChosen(true);
        FVisualiza->SpeedButton5->Click();
        ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
        PrinterChoice::SetChosen(false);
        settle();
        FVisualiza->SpeedButton6->Click();
    }
    static QString customInfo(const QString& file)
    {
        QProcess info;
        info.start("pdfinfo", {"-custom", file});
        info.waitForFinished();
        return QString::fromUtf8(info.readAllStandardOutput());
    }

    QTemporaryDir folder;
};

TEST_F(BookSeal, AClosedPeriodsBookNamesItsSealAnOpenOneNone)
{
    ClosePeriod(FTabelas->LancamentoTbl, FTabelas->SenhaTbl, QDate(2001, 3, 31), kPassword);
    const QString digits = SealOf(*FTabelas->LancamentoTbl, QDate(2001, 3, 31)).left(16);
    ASSERT_EQ(digits.size(), 16);

    const QString march = folder.filePath("marco.pdf");
    print("01/03/2001", "31/03/2001", march);
    const QString lastPage = PdfPageText(march, PdfPageCount(march));
    EXPECT_TRUE(lastPage.contains(QStringLiteral("Período fechado até 31/03/2001 - selo ") + digits))
        << lastPage.toStdString();
    EXPECT_TRUE(customInfo(march).contains(QRegularExpression("LivroCaixaSelo:\\s+" + digits + "\\n")))
        << customInfo(march).toStdString();

    // April is open, and so is a period reaching into it (whose print the
    // offer to close, declined for April, leaves alone).
    for (const auto& [from, to] : {std::pair{"01/04/2001", "30/04/2001"}, {"01/03/2001", "30/04/2001"}}) {
        SCOPED_TRACE(from);
        const QString open = folder.filePath(QStringLiteral("aberto-%1.pdf").arg(from).replace(u'/', u'-'));
        MessageBoxScript boxes;
        if (QString(from) == "01/04/2001")
            boxes.Expect(QStringLiteral("O livro caixa até 30/04/2001 foi impresso. Deseja fechar o período até "
                                        "30/04/2001, para que os lançamentos fiquem como impressos?"),
                         "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION, IDNO);
        print(from, to, open);
        EXPECT_FALSE(PdfPageText(open, PdfPageCount(open)).contains(QStringLiteral("selo")));
        EXPECT_FALSE(customInfo(open).contains(QStringLiteral("LivroCaixaSelo")));
    }
}

} // namespace
