// The cash book built for the command line is the book the program's
// preview shows: for one period, on the same sheet, the same pages with the
// same texts in the same places.

#include "window_wait.h"
#include "build_wait.h"
#include "installation.h"

#include "admin/book_pages.h"
#include "app/main_window.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/report/qr_preview.h"
#include "platform/report/qr_printer.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/preview_window.h"

#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

TEST(CommandLineBook, HasThePagesOfThePreview)
{
    Installation tables;
    tables.setCompany({"Padaria São João Ltda"});
    double balance = 0;
    for (int day = 1; day <= 90; ++day) { // three pages of March among other months
        const QDate date = QDate(2001, 2, 1).addDays(day - 1);
        const double in = day % 3 ? 100.5 * day : 0;
        const double out = day % 3 ? 0 : 45.25 * day;
        balance += in - out;
        tables.addEntry(date.toString("dd/MM/yyyy"), QString("Lançamento do dia %1").arg(day), in, out, balance);
        tables.addEntry(date.toString("dd/MM/yyyy"), "Troco", 0, 1, balance - 1);
        balance -= 1;
    }
    Application->CreateForm(FRelLancamento);
    FPrin = MakeForm<TFPrin>();
    FPrin->Show();
    ASSERT_TRUE(WaitForActiveWindow(FPrin));

    // The program: the period window's "Visualiza", on sheet 7.
    FLivroCaixa = MakeForm<TFLivroCaixa>();
    FLivroCaixa->Show();
    ASSERT_TRUE(WaitForActiveWindow(FLivroCaixa));
    FLivroCaixa->MaskEdit1->SetText("01/03/2001");
    FLivroCaixa->MaskEdit2->SetText("31/03/2001");
    FLivroCaixa->SpinEdit1->setValue(7);
    FLivroCaixa->BitBtn1->click();
    const std::shared_ptr<TQRPrinter> shown = FVisualiza->QRPreview1->QRPrinter()->shared_from_this();
    ASSERT_TRUE(WaitForBuild(*shown));
    ASSERT_GE(shown->PageCount(), 3);

    // The command line's book of the same period and sheet.
    const std::shared_ptr<TQRPrinter> built = BuildCashBookPages("01/03/2001", "31/03/2001", 7);
    ASSERT_TRUE(built);
    EXPECT_FALSE(built->Building());
    ASSERT_EQ(built->PageCount(), shown->PageCount());
    const QList<PageText> expected = shown->Texts();
    const QList<PageText> actual = built->Texts();
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const PageText& e = expected[i];
        const PageText& a = actual[i];
        EXPECT_TRUE(a.page == e.page && a.name == e.name && a.text == e.text && a.box == e.box)
            << "page " << e.page << " " << e.name.toStdString() << " \"" << e.text.toStdString() << "\" became page "
            << a.page << " " << a.name.toStdString() << " \"" << a.text.toStdString() << "\"";
    }
    EXPECT_EQ(actual.front().text, "Página 7");
    EXPECT_EQ(built->Document().title, shown->Document().title);

    delete FLivroCaixa;
    delete FPrin;
    FLivroCaixa = nullptr;
    FPrin = nullptr;
    FVisualiza = nullptr;
    FRelLancamento = nullptr;
}

} // namespace
