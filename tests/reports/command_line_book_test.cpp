// The books built for the command line are the books the program's preview
// shows: for one period on the same sheet, and for each term with the same
// values typed, the same pages with the same texts in the same places.

#include "window_wait.h"
#include "build_wait.h"
#include "report_windows_fixture.h"

#include "admin/book_pages.h"
#include "admin/term_pages.h"
#include "app/main_window.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/closing_term_report.h"
#include "reports/closing_term_window.h"
#include "reports/opening_term_report.h"
#include "reports/opening_term_window.h"
#include "reports/preview_window.h"

#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

class CommandLineReports : public ReportWindowsFixture {
protected:
    void SetUp() override
    {
        tables.setCompany(
            {"Padaria São João Ltda", "Rua das Flores, 10", "Centro", "Campinas", "SP", "3521", "12.345", "645"});
        double balance = 0;
        for (int day = 1; day <= 90; ++day) { // three pages of March among other months
            const QString date = QDate(2001, 2, 1).addDays(day - 1).toString("dd/MM/yyyy");
            const double in = day % 3 ? 100.5 * day : 0;
            const double out = day % 3 ? 0 : 45.25 * day;
            balance += in - out;
            tables.addEntry(date, QString("Lançamento do dia %1").arg(day), in, out, balance);
            tables.addEntry(date, "Troco", 0, 1, balance - 1);
            balance -= 1;
        }
        ReportWindowsFixture::SetUp();
    }

    // Shows the window as the menu does (create once, show); the store of
    // the preview its "Visualiza" opens, once built.
    template <class Window>
    std::shared_ptr<TQRPrinter> previewFrom(Window*& ref, const std::function<void(Window*)>& type)
    {
        if (!ref)
            ref = MakeForm<Window>();
        ref->Show();
        EXPECT_TRUE(WaitForActiveWindow(ref));
        type(ref);
        ref->BitBtn1->click();
        const std::shared_ptr<TQRPrinter> store = FVisualiza->QRPreview1->QRPrinter()->shared_from_this();
        EXPECT_TRUE(WaitForBuild(*store));
        return store;
    }

    static void expectSamePages(const TQRPrinter& shown, const std::shared_ptr<TQRPrinter>& built)
    {
        ASSERT_TRUE(built);
        EXPECT_FALSE(built->Building());
        ASSERT_EQ(built->PageCount(), shown.PageCount());
        const QList<PageText> expected = shown.Texts();
        const QList<PageText> actual = built->Texts();
        ASSERT_EQ(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const PageText& e = expected[i];
            const PageText& a = actual[i];
            EXPECT_TRUE(a.page == e.page && a.name == e.name && a.text == e.text && a.box == e.box)
                << "page " << e.page << " " << e.name.toStdString() << " \"" << e.text.toStdString()
                << "\" became page " << a.page << " " << a.name.toStdString() << " \"" << a.text.toStdString() << "\"";
        }
        EXPECT_EQ(built->Document().title, shown.Document().title);
    }
};

// The command line's run comes first each time, so that it cannot lean on
// labels a preview filled before it.
TEST_F(CommandLineReports, TheBookHasThePagesOfThePreview)
{
    const std::shared_ptr<TQRPrinter> built = BuildCashBookPages("01/03/2001", "31/03/2001", 7);
    const auto shown = previewFrom<TFLivroCaixa>(FLivroCaixa, [](TFLivroCaixa* window) {
        window->MaskEdit1->SetText("01/03/2001");
        window->MaskEdit2->SetText("31/03/2001");
        window->SpinEdit1->setValue(7);
    });
    ASSERT_GE(shown->PageCount(), 3);
    expectSamePages(*shown, built);
    EXPECT_EQ(built->Texts(1).front().text, "Página 7");
}

TEST_F(CommandLineReports, TheTermsHaveThePagesOfThePreview)
{
    const TermParameters typed{"3", "1", "100", "02/01/2001"};
    const std::shared_ptr<TQRPrinter> openingBuilt = BuildTermPages(TermKind::Opening, typed);
    const std::shared_ptr<TQRPrinter> closingBuilt = BuildTermPages(TermKind::Closing, typed);
    const auto opening = previewFrom<TFTermoAber>(FTermoAber, [&](TFTermoAber* window) {
        window->Edit1->setText(typed.order);
        window->Edit2->setText(typed.firstSheet);
        window->Edit3->setText(typed.lastSheet);
        window->MaskEdit1->SetText(typed.date);
    });
    expectSamePages(*opening, openingBuilt);

    const auto closing = previewFrom<TFTermoFecha>(FTermoFecha, [&](TFTermoFecha* window) {
        window->Edit3->setText(typed.order);
        window->Edit2->setText(typed.firstSheet);
        window->Edit1->setText(typed.lastSheet);
        window->MaskEdit2->SetText(typed.date);
    });
    expectSamePages(*closing, closingBuilt);
}

} // namespace
