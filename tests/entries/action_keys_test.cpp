// The keys of the entries window's buttons, pressed wherever the focus is:
// each does what a click on its button does, only while the button's tab is
// on show and the button enabled, and each button names its keys.

#include "window_wait.h"
#include "entries_window_fixture.h"

#include "message_box_script.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/db_text.h"
#include "platform/forms/speed_button.h"
#include "platform/report/qr_preview.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

// Passed to showTab. The window opens on the search tab, so a test calls showTab only to reach the
// other two.
enum Tab { kSearchTab = 0, kBalancesTab = 1, kReportTab = 2 };

// The tests send keys to whichever box has the focus, never to a button, so a pass shows that the
// window itself routes the key to the button's action.
class ActionKeys : public EntriesWindowFixture {
protected:
    // The number of the current entry as the window shows it. It is empty on a new entry that has
    // not been saved.
    static QString current() { return FLancamento->DBText1->Caption(); }
    static QString status() { return FLancamento->Label7->text(); }
    // A key pressed in the box that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The focus is looked up again at every press because keys move it: Insert, for one, takes
        // it from the search box to DBEdit2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        settle();
    }
};

TEST_F(ActionKeys, AddSaveMoveCancelAndDeleteFromTheKeyboard)
{
    // The dates and the histories sort the same way here, so entry numbers 1, 2, 3 are also the
    // history order the moves below rely on.
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 300); // 1
    addEntry(QDate(2001, 5, 2), QStringLiteral("Banco"), 500);      // 2
    openWindow();
    // The first key must start from the search box, an ordinary edit that could keep Insert for
    // itself.
    ASSERT_EQ(QApplication::focusWidget(), FLancamento->Edit1);

    press(Qt::Key_Insert);
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->DBEdit2);
    // Only the digits are typed, and 03052001 is stored as 03/05/2001. Insert has already put the
    // focus in this box.
    QTest::keyClicks(FLancamento->DBEdit2, QStringLiteral("03052001"));
    type(FLancamento->DBEdit3, QStringLiteral("Caixa"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(status(), QStringLiteral("Lançamento salvo com sucesso"));
    // Three bars end the line because document, in and out were left untyped and are stored empty.
    EXPECT_EQ(storedEntries().last(), QStringLiteral("3|03/05/2001|Caixa|||"));

    // History order: Aluguel 1, Banco 2, Caixa 3.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* current;
    } moves[] = {
        {Qt::Key_Home, Qt::ControlModifier, "1"},
        {Qt::Key_PageDown, Qt::NoModifier, "2"},
        {Qt::Key_End, Qt::ControlModifier, "3"},
        {Qt::Key_PageUp, Qt::NoModifier, "2"},
    };
    // The moves form a chain, each starting where the last one ended: 1, 2, 3 and back to 2.
    // Reordering them changes the expected numbers, and the steps after the loop need Banco, entry
    // 2, to be current.
    for (const auto& m : moves) {
        press(m.key, m.modifiers);
        EXPECT_EQ(current(), QLatin1String(m.current)) << "key " << m.key;
    }

    // The text is added to the stored one, giving "Banco do mes". With typing pending, Esc cancels
    // it and brings "Banco" back instead of closing the window.
    type(FLancamento->DBEdit3, QStringLiteral(" do mes"));
    press(Qt::Key_Escape);
    EXPECT_EQ(FLancamento->DBEdit3->Text(), QStringLiteral("Banco"));
    EXPECT_EQ(status(), QStringLiteral("Lançamento cancelado e editado com sucesso"));

    {
        // The box is scripted before the key is pressed, since a modal box would hold up the press
        // until it is answered.
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("Confirma a exclusão deste Lançamento?"), QStringLiteral("Alvorenta - Confirmação"),
                     MB_YESNO | MB_ICONQUESTION, IDYES);
        press(Qt::Key_Delete, Qt::ControlModifier);
    }
    // Entry 2 is gone and the others keep their numbers: deleting leaves a gap and renumbers
    // nothing.
    EXPECT_EQ(storedEntries(),
              (QStringList{QStringLiteral("1|01/05/2001|Aluguel|||300"), QStringLiteral("3|03/05/2001|Caixa|||")}));

    // Ctrl+N is the second key of the button that Insert pressed above, so it must reach the same
    // insert state.
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);
}

// A key does nothing where its button would not react: disabled, or on a
// tab that is not on show; the same key serves the tab that is.
TEST_F(ActionKeys, KeysFollowTheButtonsStateAndTheTabOnShow)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 300);
    addEntry(QDate(2001, 5, 2), QStringLiteral("Banco"), 500);
    openWindow();
    // One digit for each navigation button, 1 when enabled. On the first entry the two that go
    // back are off and the two that go forward are on.
    ASSERT_EQ(tab1Nav(), QStringLiteral("0011"));
    // A marker text: if Ctrl+Home acted and reported in the status line, "antes" would be gone.
    FLancamento->Label7->setText(QStringLiteral("antes"));
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(status(), QStringLiteral("antes")) << "First is disabled";

    showTab(kBalancesTab);
    const QStringList stored = storedEntries();
    ASSERT_EQ(tab2Nav(), QStringLiteral("1100")) << "on the last entry";
    // Insert belongs to a button of the search tab, so here it must do nothing, while Page Up,
    // pressed next, must act on the balances.
    press(Qt::Key_Insert);
    press(Qt::Key_PageUp);
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsBrowse) << "no entry added from the balances";
    EXPECT_EQ(storedEntries(), stored);
    EXPECT_EQ(tab2Nav(), QStringLiteral("1111")) << "Page Up moved the balances";
}

// Esc leaves the window once nothing is being typed: on the search tab the
// first Esc cancels the typing and the second leaves; on another tab it
// leaves at once. Ctrl+W leaves whatever is typed, and the typing waits.
TEST_F(ActionKeys, EscAndCtrlWCloseTheWindow)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 300);
    openWindow();
    press(Qt::Key_Escape);
    EXPECT_FALSE(FLancamento->isVisible()) << "nothing typed";

    openWindow();
    type(FLancamento->DBEdit3, QStringLiteral(" do mes"));
    // Unlike Esc, Ctrl+W does not cancel first. The window closes with the edit pending, and
    // reopening it shows "Aluguel do mes".
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(FLancamento->isVisible());
    openWindow();
    EXPECT_EQ(FLancamento->DBEdit3->Text(), QStringLiteral("Aluguel do mes")) << "the typing waits";
    // The window has just been reopened, so the focus is put back in the box with the pending text
    // before Esc is pressed.
    FLancamento->DBEdit3->setFocus();
    press(Qt::Key_Escape);
    EXPECT_TRUE(FLancamento->isVisible()) << "the first Esc cancels";
    EXPECT_EQ(FLancamento->DBEdit3->Text(), QStringLiteral("Aluguel"));
    press(Qt::Key_Escape);
    EXPECT_FALSE(FLancamento->isVisible()) << "the second leaves";
    // Closing by Ctrl+W with text pending wrote nothing either: the stored history is still
    // "Aluguel".
    EXPECT_EQ(storedEntries(), QStringList{QStringLiteral("1|01/05/2001|Aluguel|||300")});

    openWindow();
    showTab(kBalancesTab);
    press(Qt::Key_Escape);
    EXPECT_FALSE(FLancamento->isVisible()) << "from the balances tab";
}

TEST_F(ActionKeys, AltVPreviewsTheCashBookOfTheReportTab)
{
    // The report form is created by this test, before the key that previews the report. The entry
    // of 05/04/2001 falls inside the period typed below, 01/04 to 30/04.
    Application->CreateForm(FRelLancamento);
    addEntry(QDate(2001, 4, 5), QStringLiteral("Abril"), 20);
    openWindow();
    showTab(kReportTab);
    type(FLancamento->MaskEdit1, QStringLiteral("01042001"));
    type(FLancamento->MaskEdit2, QStringLiteral("30042001"));
    press(Qt::Key_V, Qt::AltModifier);
    ASSERT_NE(FVisualiza, nullptr);
    EXPECT_TRUE(FVisualiza->isVisible());
    FVisualiza->Close();
    // Deferred deletions normally wait for the event loop, so they are delivered by hand here. The
    // two globals are then cleared so that no later test meets a pointer left from this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FVisualiza = nullptr;
    FRelLancamento = nullptr;
}

TEST_F(ActionKeys, EachButtonNamesItsKeys)
{
    openWindow();
    const struct {
        // The base class is used because the table mixes speed buttons with a BitBtn.
        QAbstractButton* button;
        const char* tip;
    } cases[] = {
        {FLancamento->SpeedButton1, "Vai para o primeiro Lançamento. (Ctrl+Home)"},
        {FLancamento->SpeedButton2, "Vai para o Lançamento anterior. (PgUp)"},
        {FLancamento->SpeedButton3, "Vai para o próximo Lançamento. (PgDown)"},
        {FLancamento->SpeedButton4, "Vai para o último Lançamento. (Ctrl+End)"},
        {FLancamento->SpeedButton5, "Cancela e Edita o Lançamento atual. (Esc)"},
        {FLancamento->SpeedButton6, "Salva o Lançamento atual. (Ctrl+S)"},
        {FLancamento->SpeedButton7, "Exclui o Lançamento atual. (Ctrl+Del)"},
        {FLancamento->SpeedButton8, "Adiciona um novo Lançamento. (Ins ou Ctrl+N)"},
        {FLancamento->SpeedButton9, "Sair."},
        {FLancamento->SpeedButton10, "Ctrl+Home"},
        {FLancamento->SpeedButton13, "Ctrl+End"},
        {FLancamento->BitBtn1, "Alt+V"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.tip));
        // Compares two truths: the focus policy is NoFocus exactly when the button is not BitBtn1.
        // A speed button that took the focus would pull it out of the box being typed in.
        EXPECT_EQ(c.button->focusPolicy() == Qt::NoFocus, c.button != FLancamento->BitBtn1) << c.tip;
    }
}

} // namespace
