// The cash book printed from its preview: what goes to paper is what the
// preview shows, whatever happened to the entries table since, and the PDF
// names the period and the company.

#include "build_wait.h"
#include "installation.h"
#include "pdf_text.h"

#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"
#include "reports/run_cash_book.h"

#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CashBookPrint : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        Application->CreateForm(FRelLancamento);
        for (TMaskEdit* box : {&start, &end})
            box->SetEditMask("!99/99/9999;1;_");
        tables.setCompany({"Padaria São João Ltda"});
        tables.addEntry("10/01/2001", "Depósito inicial", 1000, 0, 1000);
        tables.addEntry("20/02/2001", "Venda de fevereiro", 234.5, 0, 1234.5);
        tables.addEntry("05/03/2001", "Venda de março", 500, 0, 1734.5);
        tables.addEntry("01/03/2001", "Aluguel de março", 0, 300, 1434.5);
        tables.addEntry("31/03/2001", "Fornecedor", 0, 80.25, 1654.25);
        tables.addEntry("02/04/2001", "Venda de abril", 1234.5, 0, 2888.75);
        pdf = folder.filePath("livro.pdf");
        PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
        PrinterChoice::Printer().setOutputFileName(pdf);
        PrinterChoice::SetChosen(true);
    }
    void TearDown() override
    {
        PrinterChoice::SetChosen(false);
        FVisualiza = nullptr;
        FRelLancamento = nullptr;
    }

    // "Visualiza" for the period; the preview's store once built.
    TQRPrinter* preview(const QString& from, const QString& to)
    {
        start.SetText(from);
        end.SetText(to);
        RunCashBookReport(FTabelas->LancamentoTbl, &start, &end, FRelLancamento->QRLabel11, FRelLancamento->QRLabel9,
                          FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
        TQRPrinter* store = FVisualiza->QRPreview1->QRPrinter();
        EXPECT_TRUE(WaitForBuild(*store));
        return store;
    }
    // "Imprimir." in the preview window, waited for.
    void print()
    {
        FVisualiza->SpeedButton5->Click();
        ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
    }

    QTemporaryDir folder;
    QString pdf;
    Installation tables;
    TMaskEdit start;
    TMaskEdit end;
};

// Preview March, then another tab of the entries window reloads the table
// without the period's filter: the print is still March, as previewed.
TEST_F(CashBookPrint, PrintsThePreviewedPagesAfterTheFilterIsCleared)
{
    TQRPrinter* store = preview("01/03/2001", "31/03/2001");
    TTable* table = FTabelas->LancamentoTbl;
    table->SetFilter(QString());
    table->SetFiltered(false);
    table->Close();
    table->Open();
    table->SetIndexName("Nancto");
    print();

    ASSERT_EQ(PdfPageCount(pdf), store->PageCount());
    const QString printed = PdfPageText(pdf, 1).simplified();
    // Every word the preview shows is on paper (a sentence whose blanks the
    // dates cover reads with the dates in between).
    for (const PageText& text : store->Texts(1))
        for (const QString& word : text.text.split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(printed.contains(word)) << text.name.toStdString() << ": " << word.toStdString();
    for (const char* other : {"Depósito inicial", "Venda de fevereiro", "Venda de abril"})
        EXPECT_FALSE(printed.contains(other)) << other;
    EXPECT_LT(printed.indexOf("Aluguel de março"), printed.indexOf("Venda de março")) << "date order, as previewed";
    EXPECT_EQ(PdfInfoField(pdf, "Title"), "Livro Caixa 01/03/2001 a 31/03/2001 — Padaria São João Ltda");
    EXPECT_EQ(PdfInfoField(pdf, "Author"), "Padaria São João Ltda");
    EXPECT_EQ(PdfInfoField(pdf, "Creator"), "Livro Caixa");
}

} // namespace
