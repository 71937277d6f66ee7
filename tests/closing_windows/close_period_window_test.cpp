// "Fechar período..." driven as a person would: what a date would close,
// shown as it is typed; closing with the login password typed in the
// window's own box; the date moving only forward; reopening with a reason;
// the keys; and the offer to close after a book of a period was printed.

#include "closing_windows_fixture.h"

#include "build_wait.h"
#include "window_wait.h"

#include "app/main_window.h"
#include "closing_windows/close_period_window.h"
#include "ledger/closed_period.h"
#include "ledger/seal.h"
#include "message_box_script.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/mask_edit.h"
#include "platform/forms/speed_button.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"
#include "platform/report/qr_preview.h"
#include "reports/cash_book_window.h"
#include "reports/preview_window.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kError = QStringLiteral("Alvorenta - Erro");
const QString kInformation = QStringLiteral("Alvorenta - Informação");

class ClosePeriodWindow : public ClosingWindowsFixture {
protected:
    TFFechaPeriodo* open()
    {
        FPrin->FecharPeriodo1->trigger();
        EXPECT_NE(FFechaPeriodo, nullptr);
        EXPECT_TRUE(WaitForActiveWindow(FFechaPeriodo));
        settle();
        return FFechaPeriodo;
    }
    static void typeDate(TMaskEdit* box, const QString& date)
    {
        box->selectAll();
        type(box, QString(date).remove(u'/'));
    }
    static QDate closed() { return ClosedThrough(*FTabelas->LancamentoTbl); }
};

TEST_F(ClosePeriodWindow, ShowsWhatADateClosesAsItIsTyped)
{
    TFFechaPeriodo* window = open();
    EXPECT_EQ(window->Label2->text(), QStringLiteral("nenhum período fechado"));
    EXPECT_EQ(QApplication::focusWidget(), window->MaskEdit1);
    const struct {
        const char* date;
        const char* shown;
    } cases[] = {
        {"31/03/2001", "3 lançamentos, o último de 31/03/2001.\nEntradas 125,50; saídas 40,00; movimento 85,50."},
        {"20/03/2001", "2 lançamentos, o último de 20/03/2001.\nEntradas 100,00; saídas 40,00; movimento 60,00."},
        {"28/02/2001", "Nenhum lançamento novo a fechar até 28/02/2001."},
        {"31/0", ""}, // not a whole date yet
    };
    for (const auto& c : cases) {
        typeDate(window->MaskEdit1, c.date);
        EXPECT_EQ(window->Label4->text(), c.shown) << c.date;
    }
    EXPECT_TRUE(closed().isNull()) << "typing closes nothing";
}

// The password in the window's own box, emptied after every attempt: none
// asks for it, a wrong one is refused, the right one closes.
TEST_F(ClosePeriodWindow, ClosesOnlyWithALoginPassword)
{
    TFFechaPeriodo* window = open();
    typeDate(window->MaskEdit1, "31/03/2001");
    const struct {
        QString password;
        QString box;
        QString title;
        QDate closedAfter;
    } cases[] = {
        {"", "Digite a senha de acesso ao programa.", kError, {}},
        {"outra senha", "Senha incorreta.", kError, {}},
        {kPassword, "Período fechado até 31/03/2001: 3 lançamentos novos.", kInformation, QDate(2001, 3, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        type(window->Edit1, c.password);
        MessageBoxScript boxes;
        boxes.Expect(c.box, c.title, MB_OK | (c.title == kError ? MB_ICONERROR : MB_ICONINFORMATION));
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        settle();
        boxes.Verify();
        EXPECT_EQ(window->Edit1->text(), QString());
        EXPECT_EQ(closed(), c.closedAfter);
        if (c.title == kError) {
            EXPECT_EQ(QApplication::focusWidget(), window->Edit1) << "the password alone is asked again";
        }
    }
    EXPECT_EQ(window->Label2->text(),
              "31/03/2001 (selo " + SealOf(*FTabelas->LancamentoTbl, QDate(2001, 3, 31)).left(16) + ")");
}

// Once closed through 31/03, an earlier date closes nothing: the window says
// so as the date is typed, and refuses it.
TEST_F(ClosePeriodWindow, TheDateOnlyMovesForward)
{
    TFFechaPeriodo* window = open();
    typeDate(window->MaskEdit1, "31/03/2001");
    type(window->Edit1, kPassword);
    {
        MessageBoxScript boxes;
        boxes.Expect("Período fechado até 31/03/2001: 3 lançamentos novos.", kInformation, MB_OK | MB_ICONINFORMATION);
        press(Qt::Key_Return); // the default button
    }
    for (const char* date : {"20/03/2001", "31/03/2001"}) {
        SCOPED_TRACE(date);
        typeDate(window->MaskEdit1, date);
        EXPECT_EQ(window->Label4->text(),
                  QStringLiteral("Os livros já estão fechados até 31/03/2001: digite uma data posterior."));
        type(window->Edit1, kPassword);
        MessageBoxScript boxes;
        boxes.Expect("O período já está fechado até 31/03/2001: a data de fechamento só avança.", kError,
                     MB_OK | MB_ICONERROR);
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        settle();
        boxes.Verify();
        EXPECT_EQ(closed(), QDate(2001, 3, 31));
    }
}

// Reopening needs a date that stays closed, a reason and the password;
// Enter in the reopening group presses "&Reabrir".
TEST_F(ClosePeriodWindow, ReopensWithAReasonAndThePassword)
{
    TFFechaPeriodo* window = open();
    typeDate(window->MaskEdit1, "31/03/2001");
    type(window->Edit1, kPassword);
    {
        MessageBoxScript boxes;
        boxes.Expect("Período fechado até 31/03/2001: 3 lançamentos novos.", kInformation, MB_OK | MB_ICONINFORMATION);
        QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        settle();
    }
    const struct {
        const char* reason;
        QString password;
        QString box;
        QDate closedAfter;
    } cases[] = {
        {"", kPassword, "Digite o motivo da reabertura.", QDate(2001, 3, 31)},
        {"aluguel no mes errado", "", "Digite a senha de acesso ao programa.", QDate(2001, 3, 31)},
        {"aluguel no mes errado", "errada", "Senha incorreta.", QDate(2001, 3, 31)},
        {"aluguel no mes errado", kPassword, "Período reaberto: fica fechado até 05/03/2001.", QDate(2001, 3, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        typeDate(window->MaskEdit2, "05/03/2001");
        window->Edit2->clear();
        type(window->Edit2, c.reason);
        type(window->Edit1, c.password);
        window->Edit2->setFocus(); // Enter from the reason
        settle();
        EXPECT_TRUE(window->BitBtn2->Default());
        MessageBoxScript boxes;
        boxes.Expect(c.box, c.closedAfter == QDate(2001, 3, 5) ? kInformation : kError,
                     MB_OK | (c.closedAfter == QDate(2001, 3, 5) ? MB_ICONINFORMATION : MB_ICONERROR));
        press(Qt::Key_Return);
        boxes.Verify();
        EXPECT_EQ(closed(), c.closedAfter);
    }
    EXPECT_EQ(window->Label2->text(),
              "05/03/2001 (selo " + SealOf(*FTabelas->LancamentoTbl, QDate(2001, 3, 5)).left(16) + ")");

    // No date: nothing stays closed.
    window->MaskEdit2->clear();
    type(window->Edit2, "tudo aberto de novo");
    type(window->Edit1, kPassword);
    MessageBoxScript boxes;
    boxes.Expect("Período reaberto: nada fica fechado.", kInformation, MB_OK | MB_ICONINFORMATION);
    QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
    settle();
    boxes.Verify();
    EXPECT_TRUE(closed().isNull());
    EXPECT_EQ(window->Label2->text(), QStringLiteral("nenhum período fechado"));
}

// The access keys reach the boxes, Enter in the closing group presses
// "Fechar &período", Esc closes the window and gives the main window back.
TEST_F(ClosePeriodWindow, KeysReachEveryBoxAndEscCloses)
{
    TFFechaPeriodo* window = open();
    EXPECT_FALSE(FPrin->isEnabled());
    const struct {
        Qt::Key key;
        QWidget* focus;
    } cases[] = {
        {Qt::Key_S, window->Edit1},
        {Qt::Key_M, window->Edit2},
        {Qt::Key_A, window->MaskEdit2},
        {Qt::Key_F, window->MaskEdit1},
    };
    for (const auto& c : cases) {
        press(c.key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << char(c.key);
    }
    EXPECT_TRUE(window->BitBtn1->Default());
    EXPECT_FALSE(window->BitBtn2->Default());
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(FPrin->isEnabled());
}

// After a book of a period went to the printer whole, the program offers to
// close through its last day; a yes opens the window with that date, which
// still asks for the password. A preview, a print given up in its dialog, a
// book whose offer was declined before in this session, and a book of a
// period closed already offer nothing.
TEST_F(ClosePeriodWindow, APrintedBookOffersToCloseItsPeriod)
{
    QTemporaryDir folder;
    PrinterChoice::Printer().setOutputFormat(QPrinter::PdfFormat);
    PrinterChoice::SetChosen(true);
    const auto preview = [](const QString& to) {
        if (!FLivroCaixa)
            FLivroCaixa = MakeForm<TFLivroCaixa>();
        FLivroCaixa->Show();
        ASSERT_TRUE(WaitForActiveWindow(FLivroCaixa));
        FLivroCaixa->MaskEdit1->SetText("01/03/2001");
        FLivroCaixa->MaskEdit2->SetText(to);
        FLivroCaixa->BitBtn1->click();
        ASSERT_TRUE(WaitForBuild(*FVisualiza->QRPreview1->QRPrinter()));
    };
    const auto print = [&](const QString& file) {
        PrinterChoice::Printer().setOutputFileName(file);
        FVisualiza->SpeedButton5->Click();
        ASSERT_TRUE(WaitUntil([] { return !Printing(); }));
        settle();
    };
    const auto offer = [](const QString& day) {
        return QStringLiteral("O livro caixa até %1 foi impresso. Deseja fechar o período até %1, para que os "
                              "lançamentos fiquem como impressos?")
            .arg(day);
    };
    {
        // A preview, then a print into a file that exists, not replaced.
        const QString existing = folder.filePath("existe.pdf");
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("O arquivo %1 já existe.\nDeseja substituí-lo?").arg(existing),
                     "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION, IDNO);
        preview("31/03/2001");
        print(existing);
        boxes.Verify();
    }
    {
        MessageBoxScript boxes;
        boxes.Expect(offer("31/03/2001"), "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION, IDNO);
        print(folder.filePath("marco.pdf"));
        boxes.Verify();
        print(folder.filePath("marco-2.pdf")); // declined a moment ago: asked no more
        FVisualiza->SpeedButton6->Click();
    }
    {
        MessageBoxScript boxes;
        boxes.Expect(offer("20/03/2001"), "Alvorenta - Confirmação", MB_YESNO | MB_ICONQUESTION, IDYES);
        preview("20/03/2001");
        print(folder.filePath("marco-20.pdf"));
        boxes.Verify();
    }
    ASSERT_NE(FFechaPeriodo, nullptr);
    ASSERT_TRUE(WaitForActiveWindow(FFechaPeriodo));
    EXPECT_EQ(FFechaPeriodo->MaskEdit1->Text(), QStringLiteral("20/03/2001"));
    EXPECT_TRUE(FFechaPeriodo->Label4->text().startsWith(QStringLiteral("2 lançamentos")));
    EXPECT_TRUE(ClosedThrough(*FTabelas->LancamentoTbl).isNull()) << "nothing closed before the password";
    type(FFechaPeriodo->Edit1, kPassword);
    {
        MessageBoxScript boxes;
        boxes.Expect("Período fechado até 20/03/2001: 2 lançamentos novos.", kInformation, MB_OK | MB_ICONINFORMATION);
        press(Qt::Key_Return);
    }
    FFechaPeriodo->Close();
    {
        MessageBoxScript boxes; // closed that far: nothing offered
        print(folder.filePath("marco-20-de-novo.pdf"));
    }
    PrinterChoice::SetChosen(false);
}

} // namespace
