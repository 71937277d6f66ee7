// The report parameter windows, driven as a person would: the period window
// and the two term windows, their proposals, the enabling half of the
// sub-window protocol, "Visualiza" and "Cancela".

#include "window_wait.h"
#include "build_wait.h"
#include "report_windows_fixture.h"
#include "message_box_script.h"
#include "readable_layout.h"
#include "platform/forms/title_panel.h"

#include "app/main_window.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/clock.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/screen.h"
#include "platform/report/qr_label.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "reports/cash_book_report.h"
#include "reports/cash_book_window.h"
#include "reports/closing_term_report.h"
#include "reports/closing_term_window.h"
#include "reports/opening_term_report.h"
#include "reports/opening_term_window.h"
#include "reports/preview_window.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ReportWindows : public ReportWindowsFixture {
protected:
    // Create-once-and-show, as the main window's menu does it; waits until
    // the window is active.
    template <class Window>
    Window* open(Window*& ref)
    {
        Screen->SetCursor(crHourGlass);
        if (!ref)
            ref = MakeForm<Window>();
        ref->Show();
        EXPECT_TRUE(WaitForActiveWindow(ref));
        return ref;
    }
    // Brings the main window to the front and back, so that `window` is
    // activated once more.
    void reactivate(TForm* window)
    {
        FPrin->SetEnabled(true);
        FPrin->activateWindow();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
        window->activateWindow();
        ASSERT_TRUE(WaitForActiveWindow(window));
    }
};

// With the desktop's fonts, no label hides under its box ("Data último
// Lançamento :" is the widest) and every title shows whole.
TEST_F(ReportWindows, LabelsAndTitlesCanBeRead)
{
    const struct {
        TForm* window;
        const TTitlePanel* title;
    } windows[] = {
        {open(FLivroCaixa), FLivroCaixa->Panel2},
        {open(FTermoAber), FTermoAber->Panel1},
        {open(FTermoFecha), FTermoFecha->Panel1},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.title->Caption().toStdString());
        EXPECT_EQ(HiddenLabels(w.window).join(u'|').toStdString(), "");
        EXPECT_TRUE(TitleShowsWhole(w.title));
    }
}

TEST_F(ReportWindows, PeriodWindowRunsTheBookAndCloses)
{
    tables.addEntry("01/03/2001", "Aluguel", 0, 300, -300);
    TFLivroCaixa* window = open(FLivroCaixa);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(window->MaskEdit1->hasFocus());
    EXPECT_FALSE(FPrin->Enabled());
    EXPECT_EQ(window->MaskEdit1->Text(), "  /  /    ");

    QTest::keyClicks(window->MaskEdit1, "01032001");
    QTest::keyClick(window->MaskEdit1, Qt::Key_Return); // to the end date
    EXPECT_TRUE(window->MaskEdit2->hasFocus());
    QTest::keyClicks(window->MaskEdit2, "31032001");
    window->BitBtn1->click();

    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(FPrin->Enabled());
    ASSERT_TRUE(FVisualiza);
    TQRPrinter* store = FVisualiza->QRPreview1->QRPrinter();
    ASSERT_TRUE(WaitForBuild(*store));
    EXPECT_EQ(FRelLancamento->QRLabel9->Caption(), "01/03/2001");
    EXPECT_EQ(FRelLancamento->QRLabel10->Caption(), "31/03/2001");

    // Shown again, the dates typed before are still there.
    open(FLivroCaixa);
    EXPECT_EQ(window->MaskEdit1->Text(), "01/03/2001");
    EXPECT_EQ(window->MaskEdit2->Text(), "31/03/2001");
}

TEST_F(ReportWindows, PeriodWindowClosesAfterTheMessageOfABadDate)
{
    TFLivroCaixa* window = open(FLivroCaixa);
    window->MaskEdit1->SetText("31/02/2001");
    window->MaskEdit2->SetText("31/03/2001");
    MessageBoxScript boxes;
    boxes.Expect("O Valor do(s) campo(s) não é uma data válida", "Alvorenta - erro", MB_OK | MB_ICONERROR);
    window->BitBtn1->click();
    boxes.Verify();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(FPrin->Enabled());
    EXPECT_EQ(FVisualiza, nullptr);
}

TEST_F(ReportWindows, CancelaClosesAndEnablesTheMainWindow)
{
    const auto cancel = [](auto* window) {
        EXPECT_FALSE(FPrin->Enabled());
        window->BitBtn2->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(FPrin->Enabled());
    };
    cancel(open(FLivroCaixa));
    cancel(open(FTermoAber));
    cancel(open(FTermoFecha));
}

// Enter on a focused button presses that button, though Enter also moves
// the focus on to the next control: "Visualiza" shows the report,
// "Cancela" only closes. Enter in the last box moves to "Visualiza" and
// presses nothing.
TEST_F(ReportWindows, EnterPressesTheFocusedButton)
{
    tables.addEntry("01/03/2001", "Aluguel", 0, 300, -300);
    TFLivroCaixa* period = open(FLivroCaixa);
    period->MaskEdit1->SetText("01/03/2001");
    period->MaskEdit2->SetText("31/03/2001");
    period->SpinEdit1->setFocus();
    QTest::keyClick(period->SpinEdit1, Qt::Key_Return);
    EXPECT_TRUE(period->BitBtn1->hasFocus());
    EXPECT_TRUE(period->isVisible());
    QTest::keyClick(period->BitBtn1, Qt::Key_Return);
    EXPECT_FALSE(period->isVisible()) << "Visualiza closes the period window";
    ASSERT_TRUE(FVisualiza) << "Enter on Visualiza shows the book";
    ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
    const TFVisualiza* const bookPreview = FVisualiza;

    open(FLivroCaixa);
    period->BitBtn2->setFocus();
    QTest::keyClick(period->BitBtn2, Qt::Key_Return);
    EXPECT_FALSE(period->isVisible());
    EXPECT_EQ(FVisualiza, bookPreview) << "Enter on Cancela shows nothing";

    TFTermoAber* term = open(FTermoAber);
    term->BitBtn1->setFocus();
    QTest::keyClick(term->BitBtn1, Qt::Key_Return);
    ASSERT_NE(FVisualiza, bookPreview) << "Enter on the term's Visualiza shows the term, not Cancela";
    ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
}

// Esc and Ctrl+W close each report window wherever the focus is, as
// "Cancela" does; Alt+V is the period window's "Visualiza".
TEST_F(ReportWindows, EscAndCtrlWCloseAltVShows)
{
    const auto closes = [this](auto*& ref, QWidget* focus, const QKeySequence& key) {
        auto* window = open(ref);
        focus->setFocus();
        QTest::keySequence(focus, key);
        EXPECT_FALSE(window->isVisible()) << key.toString().toStdString();
        EXPECT_TRUE(FPrin->Enabled());
    };
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        closes(FLivroCaixa, open(FLivroCaixa)->MaskEdit2, key);
        closes(FTermoAber, open(FTermoAber)->Edit2, key);
        closes(FTermoFecha, open(FTermoFecha)->MaskEdit2, key);
    }

    tables.addEntry("01/03/2001", "Aluguel", 0, 300, -300);
    TFLivroCaixa* period = open(FLivroCaixa);
    period->MaskEdit1->SetText("01/03/2001");
    period->MaskEdit2->SetText("31/03/2001");
    QTest::keyClick(period->MaskEdit2, Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(FVisualiza) << "Alt+V shows the book";
    EXPECT_FALSE(period->isVisible());
    ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
    EXPECT_EQ(period->BitBtn1->toolTip(), "Alt+V");
}

// Both term windows propose today's date (the test clock: 15/05/2001) when
// their date box is blank: at the first show, and after the user emptied
// it. A date typed there stays through later activations and shows; the
// other texts stay from one use to the next.
TEST_F(ReportWindows, TermWindowsProposeTodayOnlyInABlankDateBox)
{
    const auto check = [this](auto*& ref, auto dateBox) {
        auto* window = open(ref);
        TMaskEdit* date = dateBox(window);
        EXPECT_EQ(date->Text(), "15/05/2001");

        date->SetText("02/01/2001");
        reactivate(window);
        EXPECT_EQ(date->Text(), "02/01/2001");

        date->selectAll();
        QTest::keyClick(date, Qt::Key_Delete);
        EXPECT_EQ(date->Text(), "  /  /    ");
        reactivate(window);
        EXPECT_EQ(date->Text(), "15/05/2001");

        // Typed, used, and the window shown again another day: still typed.
        date->SetText("31/12/2001");
        window->BitBtn1->click();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(FPrin->Enabled());
        ASSERT_TRUE(FVisualiza);
        ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
        Clock::Pin(QDateTime(QDate(2001, 5, 16), QTime(9, 0)));
        open(ref);
        Clock::Pin(QDateTime(QDate(2001, 5, 15), QTime(10, 30)));
        EXPECT_EQ(date->Text(), "31/12/2001");
    };
    {
        SCOPED_TRACE("opening term");
        check(FTermoAber, [](TFTermoAber* w) { return w->MaskEdit1; });
        FTermoAber->Edit1->setText("1");
        FTermoAber->Edit3->setText("100");
        open(FTermoAber);
        EXPECT_EQ(FTermoAber->Edit1->text(), "1");
        EXPECT_EQ(FTermoAber->Edit3->text(), "100");
    }
    {
        SCOPED_TRACE("closing term");
        check(FTermoFecha, [](TFTermoFecha* w) { return w->MaskEdit2; });
    }
}

// The closing term proposes the latest date among the entries the table's
// filter lets through, whatever order they were entered in; nothing on an
// empty table; the latest January date after a cash-book run for January.
TEST_F(ReportWindows, ClosingTermProposesTheLatestEntryDate)
{
    TFTermoFecha* window = open(FTermoFecha);
    EXPECT_EQ(window->MaskEdit1->Text(), "  /  /    ");
    EXPECT_EQ(window->MaskEdit2->Text(), "15/05/2001");
    EXPECT_TRUE(window->Edit3->hasFocus());
    window->Close();

    tables.addEntry("10/01/2001", "primeiro", 10, 0, 10);
    tables.addEntry("05/01/2001", "segundo", 10, 0, 20);
    tables.addEntry("07/01/2001", "terceiro", 10, 0, 30);
    open(FTermoFecha);
    EXPECT_EQ(window->MaskEdit1->Text(), "10/01/2001");
    EXPECT_EQ(FTabelas->LancamentoTbl->IndexName(), "MovData");
    window->Close();

    // Later entries, then the book for January: the table stays filtered.
    tables.addEntry("03/02/2001", "fevereiro", 10, 0, 40);
    tables.addEntry("20/01/2001", "quarto de janeiro", 10, 0, 50);
    tables.addEntry("15/01/2001", "quinto, de janeiro", 10, 0, 60);
    tables.addEntry("01/03/2001", "março", 10, 0, 70);
    TFLivroCaixa* period = open(FLivroCaixa);
    period->MaskEdit1->SetText("01/01/2001");
    period->MaskEdit2->SetText("31/01/2001");
    period->BitBtn1->click();
    ASSERT_TRUE(FVisualiza);
    ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
    open(FTermoFecha);
    EXPECT_EQ(window->MaskEdit1->Text(), "20/01/2001");
}

// The main window's report commands open their windows once each.
TEST_F(ReportWindows, MenuCommandsOpenTheSameWindowEachTime)
{
    const auto twice = [](QAction* command, auto*& ref) {
        command->trigger();
        auto* first = ref;
        ASSERT_TRUE(first);
        EXPECT_TRUE(first->isVisible());
        first->Close();
        command->trigger();
        EXPECT_EQ(ref, first);
        EXPECT_TRUE(first->isVisible());
        first->Close();
    };
    twice(FPrin->Livrocaixa1, FLivroCaixa);
    twice(FPrin->TermodeAbertura1, FTermoAber);
    twice(FPrin->Termodeencerramento1, FTermoFecha);
}

TEST_F(ReportWindows, ClosingTermCaptionHasNoBlankBeforeTheVersion)
{
    EXPECT_EQ(open(FTermoFecha)->Caption(), "Alvorenta - Livro Caixa     Ver1.0");
    EXPECT_EQ(open(FTermoAber)->Caption(), "Alvorenta - Livro Caixa     Ver 1.0");
}

} // namespace
