// The sheets of the cash book run on from one printed period to the next:
// the period window proposes the sheet after the last one printed (1 for a
// new installation), the pages carry their sheet numbers, and only a print,
// not a preview, moves the proposal on.

#include "window_wait.h"
#include "build_wait.h"
#include "installation.h"
#include "pdf_text.h"

#include "message_box_script.h"

#include "app/main_window.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/preview_window.h"

#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SheetNumbering : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Application->CreateForm(FRelLancamento);
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
        PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
        PrinterChoice::SetChosen(true);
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

    // The period window, opened as the menu opens it.
    TFLivroCaixa* openPeriodWindow()
    {
        if (!FLivroCaixa)
            FLivroCaixa = MakeForm<TFLivroCaixa>();
        FLivroCaixa->Show();
        EXPECT_TRUE(WaitForActiveWindow(FLivroCaixa));
        return FLivroCaixa;
    }
    // "Visualiza" for the period, on the sheet the window proposes unless
    // one is typed; the preview's store once built.
    TQRPrinter* preview(const QString& from, const QString& to, int typedSheet = 0)
    {
        TFLivroCaixa* window = openPeriodWindow();
        if (typedSheet)
            window->SpinEdit1->setValue(typedSheet);
        window->MaskEdit1->SetText(from);
        window->MaskEdit2->SetText(to);
        window->BitBtn1->click();
        TQRPrinter* store = FVisualiza->QRPreview1->QRPrinter();
        EXPECT_TRUE(WaitForBuild(*store));
        return store;
    }
    // "Imprimir." into `file`, waited for; the offer to close the period
    // printed through `periodEnd` is declined.
    void print(const QString& file, const QString& periodEnd)
    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("O livro caixa até %1 foi impresso. Deseja fechar o período até %1, para que os "
                                    "lançamentos fiquem como impressos?")
                         .arg(periodEnd),
                     QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDNO);
        PrinterChoice::Printer().setOutputFileName(folder.filePath(file));
        FVisualiza->SpeedButton5->Click();
        ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    }
    static QString sheetOf(const TQRPrinter& store, int page)
    {
        for (const PageText& text : store.Texts(page))
            if (text.name == "Pagina")
                return text.text;
        return {};
    }

    QTemporaryDir folder;
    Installation tables;
};

TEST_F(SheetNumbering, FebruaryStartsOnTheSheetAfterJanuarysLast)
{
    // Twelve pages of January, a page of February.
    for (int i = 0; i < 250; ++i)
        tables.addEntry(QString("%1/01/2001").arg(1 + i % 28, 2, 10, QChar('0')), "Venda", 10, 0, 10.0 * (i + 1));
    for (int i = 0; i < 5; ++i)
        tables.addEntry(QString("%1/02/2001").arg(1 + i, 2, 10, QChar('0')), "Venda", 10, 0, 2500 + 10.0 * (i + 1));

    EXPECT_EQ(openPeriodWindow()->SpinEdit1->value(), 1) << "a new installation starts at sheet 1";
    TQRPrinter* january = preview("01/01/2001", "31/01/2001");
    ASSERT_EQ(january->PageCount(), 12);
    EXPECT_EQ(sheetOf(*january, 1), "Página 1");
    EXPECT_EQ(openPeriodWindow()->SpinEdit1->value(), 1) << "a preview prints nothing";
    FLivroCaixa->Close();
    print("janeiro.pdf", "31/01/2001");
    EXPECT_TRUE(PdfPageText(folder.filePath("janeiro.pdf"), 12).contains("Página 12"));

    EXPECT_EQ(openPeriodWindow()->SpinEdit1->value(), 13);
    TQRPrinter* february = preview("01/02/2001", "28/02/2001");
    EXPECT_EQ(sheetOf(*february, 1), "Página 13");
    print("fevereiro.pdf", "28/02/2001");
    EXPECT_TRUE(PdfPageText(folder.filePath("fevereiro.pdf"), 1).contains("Página 13"));
    EXPECT_EQ(openPeriodWindow()->SpinEdit1->value(), 14);

    // A sheet typed over the proposal numbers the book from there.
    TQRPrinter* again = preview("01/02/2001", "28/02/2001", 40);
    EXPECT_EQ(sheetOf(*again, 1), "Página 40");
}

} // namespace
