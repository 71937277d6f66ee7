// Coming back to the entries window from another window: in browse state the
// window starts over (empty search box, history order, the first entry);
// while an entry is being typed it changes nothing, so no half-typed entry
// is stored and the rest of the typing lands where it belongs.

#include "window_wait.h"
#include "entries_window_fixture.h"

#include "app/main_window.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/db_text.h"
#include "platform/forms/speed_button.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class Activation : public EntriesWindowFixture {
protected:
    // The user clicks the main window, then the entries window again.
    static void switchToTheMainWindowAndBack()
    {
        FPrin->activateWindow();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
        settle();
        FLancamento->activateWindow();
        ASSERT_TRUE(WaitForActiveWindow(FLancamento));
        settle();
    }
};

TEST_F(Activation, HalfTypedEntryIsNeitherStoredNorLeft)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Mercado"), 0, 50);
    openWindow();

    click(FLancamento->SpeedButton8);
    QTest::keyClicks(FLancamento->DBEdit2, QStringLiteral("02052001"));
    type(FLancamento->DBEdit3, QStringLiteral("Alug"));
    switchToTheMainWindowAndBack();

    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);
    EXPECT_EQ(storedEntries(), QStringList{QStringLiteral("1|01/05/2001|Mercado|||50")});
    EXPECT_EQ(FLancamento->DBText1->Caption(), QString()) << "still on the new entry";
    ASSERT_EQ(QApplication::focusWidget(), FLancamento->DBEdit3);

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("uel"));
    click(FLancamento->SpeedButton6);
    EXPECT_EQ(storedEntries(),
              (QStringList{QStringLiteral("1|01/05/2001|Mercado|||50"), QStringLiteral("2|02/05/2001|Aluguel|||")}));
}

TEST_F(Activation, InBrowseStateTheWindowStartsOverFromTheFirstEntry)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Banco"));
    addEntry(QDate(2001, 5, 2), QStringLiteral("Aluguel"));
    addEntry(QDate(2001, 5, 3), QStringLiteral("Caixa"));
    openWindow();
    type(FLancamento->ComboBox1, QStringLiteral("N")); // "N.Lançamento"
    type(FLancamento->Edit1, QStringLiteral("3"));
    ASSERT_EQ(FLancamento->DBText1->Caption(), QStringLiteral("3"));

    switchToTheMainWindowAndBack();
    EXPECT_EQ(FLancamento->Edit1->text(), QString());
    EXPECT_EQ(FTabelas->LancamentoTbl->IndexName(), QStringLiteral("Hstorico"));
    EXPECT_EQ(FLancamento->DBText1->Caption(), QStringLiteral("2"));
    EXPECT_EQ(FLancamento->ComboBox1->currentText(), QStringLiteral("N.Lançamento")) << "the list is left alone";
}

} // namespace
