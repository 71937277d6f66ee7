// The entries window's frame and its search tab, driven as a person would:
// the first opening, the search box under both orders, the nine buttons with
// their status messages and boxes, the status line's timer, the focus keys.

#include "entries_window_fixture.h"

#include "message_box_script.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/db_grid.h"
#include "platform/forms/db_text.h"
#include "platform/forms/page_control.h"
#include "platform/forms/screen.h"
#include "platform/forms/speed_button.h"
#include "platform/errors/errors.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// Drives the entries window with real clicks and key presses, then reads the outcome from the
// current entry's number, the status line, the state of the table and the rows stored on disk.
// Entries are added before the window opens, and their numbers run from 1 in the order of adding,
// so a check for "2" means the second one added, wherever the current order places it. Where a
// step may raise a message box, a script with the expected text and answer is set up before the
// key or click that causes it. The status line is often cleared or filled with a marker first, so
// that a later check sees only what the tested step wrote.
const QString kError = QStringLiteral("Alvorenta - Erro");
const QString kOnlyNumbers = QStringLiteral("Coloque apenas números!");

// The helpers read the window through the global FLancamento, so a test calls openWindow() before
// using them.
class SearchTab : public EntriesWindowFixture {
protected:
    // The entry's number as text; empty while a new entry has not been saved yet, because the
    // number only appears with the save.
    static QString current() { return FLancamento->DBText1->Caption(); }
    static QString status() { return FLancamento->Label7->text(); }
    // Picks "N.Lançamento" in the list as a person does, with its first letter.
    static void pickNumberOrder() { type(FLancamento->ComboBox1, QStringLiteral("N")); }
};

TEST_F(SearchTab, FirstOpeningShowsTheEntriesInHistoryOrderFromTheFirst)
{
    // History order ignores case and accents, so these three sort as água, Banco, Caixa. Entry 2
    // therefore fills the grid's first row and is the current entry after opening, although it was
    // added second.
    addEntry(QDate(2001, 5, 1), QStringLiteral("Banco"), 10); // 1
    addEntry(QDate(2001, 5, 2), QStringLiteral("água"), 20);  // 2
    addEntry(QDate(2001, 5, 3), QStringLiteral("Caixa"), 30); // 3
    // A period filter left by a report run is dropped by the tab's reload.
    FTabelas->LancamentoTbl->SetFilter(QStringLiteral("Data = '01/05/2001'"));
    // The filter matches only entry 1, so the row count of 3 below can be reached only if opening
    // the window drops it.
    FTabelas->LancamentoTbl->SetFiltered(true);
    openWindow();

    EXPECT_EQ(FLancamento->Caption(), QStringLiteral("Alvorenta - Livro Caixa     Ver 1.0"));
    EXPECT_TRUE(FLancamento->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(FLancamento->PageControl1->ActivePage(), FLancamento->TabSheet1);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->Edit1);
    EXPECT_EQ(FLancamento->Edit1->text(), QString());
    EXPECT_EQ(FLancamento->ComboBox1->currentText(), QStringLiteral("Histórico"));
    EXPECT_EQ(FTabelas->LancamentoTbl->IndexName(), QStringLiteral("Hstorico"));
    EXPECT_FALSE(FTabelas->LancamentoTbl->Filtered());
    ASSERT_EQ(FLancamento->DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(cell(FLancamento->DBGrid1, 0, 2), QStringLiteral("água"));
    EXPECT_EQ(cell(FLancamento->DBGrid1, 0, 4), QStringLiteral("20,00"));
    EXPECT_EQ(current(), QStringLiteral("2"));
    // The first two digits are 0 when the table stands at its beginning, the last two when it
    // stands at its end; "1111" means neither end has been hit.
    EXPECT_EQ(tab1Nav(), QStringLiteral("0011"));
    EXPECT_EQ(status(), QStringLiteral("Alvorenta - Controle de Lançamento"));
    EXPECT_TRUE(FLancamento->Timer1->isActive());
    EXPECT_EQ(Screen->Cursor(), crDefault);

    // The menu shows the same window again.
    TFLancamento* first = FLancamento;
    click(FLancamento->SpeedButton9);
    EXPECT_FALSE(first->isVisible());
    openWindow();
    EXPECT_EQ(FLancamento, first);
}

TEST_F(SearchTab, DeleteOnAnEmptyTableSaysThereIsNothingToDeleteAndAsksNothing)
{
    openWindow();
    // Opening leaves a greeting in the line; with it gone, the empty status at the end shows that
    // the refused deletion wrote nothing.
    FLancamento->Label7->clear();
    MessageBoxScript boxes;
    boxes.Expect(QStringLiteral("Não há lançamento para excluir."), kError, MB_OK | MB_ICONERROR);
    click(FLancamento->SpeedButton7);
    boxes.Verify();
    EXPECT_EQ(status(), QString());
}

// A database error of the deletion itself is shown as it is, and the entry stays.
TEST_F(SearchTab, DeleteShowsADatabaseErrorAsItIs)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 300);
    openWindow();
    const QStringList before = storedEntries();
    FLancamento->Label7->setText(QStringLiteral("antes"));
    const QString cause = QStringLiteral("O lançamento está travado por outro programa.");
    // Throwing before the delete stops it while the row is still in the file. The script below
    // expects the error box alone, with no confirmation question ahead of it. The lambda holds its
    // own copy of the text, so it does not depend on the local variable.
    FTabelas->LancamentoTbl->SetBeforeDelete([cause](TTable*) { throw EDatabaseError(cause); });
    MessageBoxScript boxes;
    boxes.Expect(cause, kError, MB_OK | MB_ICONERROR);
    click(FLancamento->SpeedButton7);
    boxes.Verify();
    EXPECT_EQ(storedEntries(), before);
    EXPECT_EQ(status(), QStringLiteral("antes"));
}

TEST_F(SearchTab, DeleteAsksFirstAndOnlyYesDeletes)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"), 0, 300);
    addEntry(QDate(2001, 5, 2), QStringLiteral("Vendas"), 500);
    openWindow();
    const QStringList before = storedEntries();
    // A marker text: if it is still there after the answer No, the declined deletion left the
    // status line alone.
    FLancamento->Label7->setText(QStringLiteral("antes"));

    {
        // Each answer has a script in its own block, so the No and the Yes are each tied to a
        // single click.
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("Confirma a exclusão deste Lançamento?"), QStringLiteral("Alvorenta - Confirmação"),
                     MB_YESNO | MB_ICONQUESTION, IDNO);
        click(FLancamento->SpeedButton7);
    }
    EXPECT_EQ(storedEntries(), before);
    EXPECT_EQ(current(), QStringLiteral("1"));
    EXPECT_EQ(status(), QStringLiteral("antes"));

    {
        MessageBoxScript boxes;
        boxes.Expect(QStringLiteral("Confirma a exclusão deste Lançamento?"), QStringLiteral("Alvorenta - Confirmação"),
                     MB_YESNO | MB_ICONQUESTION, IDYES);
        click(FLancamento->SpeedButton7);
    }
    // Only entry 2's row is left, and the table moves on to it, since Vendas follows Aluguel in
    // history order.
    EXPECT_EQ(storedEntries(), QStringList{before.last()});
    EXPECT_EQ(current(), QStringLiteral("2"));
    EXPECT_EQ(status(), QStringLiteral("O Lançamento foi excluido com sucesso"));
}

// Entries 1 to 15, 12 deleted. Each text is typed into the empty box.
TEST_F(SearchTab, NumberSearchFindsTheNumberOrTheNextHigherOrTheLast)
{
    for (int i = 1; i <= 15; ++i)
        addEntry(QDate(2001, 5, 1), QStringLiteral("Entrada %1").arg(i), i);
    {
        // The block closes this second table before the window opens. The assertion on FindKey
        // matters: if the key were not found, the Delete after it would remove some other entry
        // and the expected numbers below would no longer hold.
        TTable own;
        own.SetDatabaseName(dir.path());
        own.SetTableName(QStringLiteral("Movtos.DB"));
        own.SetIndexName(QStringLiteral("Nancto"));
        own.Open();
        ASSERT_TRUE(own.FindKey(QStringLiteral("12")));
        own.Delete(); // a table of its own asks nothing
    }
    openWindow(); // reloads the table
    // Still in history order here, where the texts sort as Entrada 1, 10, 11, 13, 14, 15, 2, 3, 4,
    // 5 and so on. The search stops at entry 5, a position away from both ends, so the checks
    // after the change of order can tell a kept entry from a reset one.
    type(FLancamento->Edit1, QStringLiteral("Entrada 5"));
    ASSERT_EQ(current(), QStringLiteral("5"));
    pickNumberOrder();
    EXPECT_EQ(FLancamento->ComboBox1->currentText(), QStringLiteral("N.Lançamento"));
    EXPECT_EQ(FTabelas->LancamentoTbl->IndexName(), QStringLiteral("Nancto"));
    EXPECT_EQ(current(), QStringLiteral("5")) << "the pick keeps the current entry";
    EXPECT_EQ(FLancamento->Edit1->text(), QStringLiteral("Entrada 5")) << "and the text in the box";

    // 12 was deleted, so "12" lands on 13; "99" is past the highest number and lands on the last,
    // 15. The letter in "12a" brings up the message, after which the box is empty and the table is
    // back on entry 1, not on the 13 that "12" reaches.
    const struct {
        const char* typed;
        const char* found;
        bool message;
        const char* boxAfter;
    } cases[] = {
        {"1", "1", false, "1"},    {"12", "13", false, "12"}, {"7", "7", false, "7"},
        {"99", "15", false, "99"}, {"12a", "1", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Typing adds to what the box holds, so without this the second case would search for
        // "112" instead of "12".
        FLancamento->Edit1->clear();
        MessageBoxScript boxes;
        if (c.message)
            boxes.Expect(kOnlyNumbers, kError, MB_OK | MB_ICONERROR);
        type(FLancamento->Edit1, QString::fromUtf8(c.typed));
        boxes.Verify();
        EXPECT_EQ(current(), QString::fromUtf8(c.found));
        EXPECT_EQ(FLancamento->Edit1->text(), QString::fromUtf8(c.boxAfter));
    }
}

// Entries 1 to 121, 12 deleted: the jump for "12" reaches 13, and yet 120
// and 121 begin with 12, so the status line says nothing; the jump stays.
TEST_F(SearchTab, NumberSearchSaysNoEntryBeginsWithTheDigitsOnlyWhenNoneDoes)
{
    for (int i = 1; i <= 121; ++i)
        addEntry(QDate(2001, 5, 1), QStringLiteral("Entrada %1").arg(i), i);
    {
        TTable own;
        own.SetDatabaseName(dir.path());
        own.SetTableName(QStringLiteral("Movtos.DB"));
        own.SetIndexName(QStringLiteral("Nancto"));
        own.Open();
        ASSERT_TRUE(own.FindKey(QStringLiteral("12")));
        own.Delete();
    }
    openWindow();
    pickNumberOrder();
    // The jump compares numbers, the message compares digits as typed. "012" jumps like 12 and
    // reaches 13, but no number is written with a leading 0, so it counts as missed; "0" reaches 1
    // and is missed for the same reason. "122" is beyond the end and stops at 121, which does not
    // begin with 122. "13" and "2" are found exactly.
    const struct {
        const char* typed;
        const char* found;
        bool missed;
    } cases[] = {
        {"12", "13", false}, {"13", "13", false}, {"122", "121", true},
        {"012", "13", true}, {"0", "1", true},    {"2", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        FLancamento->Edit1->clear();
        // Keeps a message from the previous case from being taken for this one's.
        FLancamento->Label7->clear();
        type(FLancamento->Edit1, QString::fromUtf8(c.typed));
        EXPECT_EQ(current(), QString::fromUtf8(c.found));
        EXPECT_EQ(status().startsWith(QStringLiteral("nenhum lançamento começa com")), c.missed)
            << status().toStdString();
    }
}

TEST_F(SearchTab, HistorySearchFindsTheFirstEntryNotLessIgnoringCaseAndAccents)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Banco do Brasil")); // 1
    addEntry(QDate(2001, 5, 1), QStringLiteral("água mineral"));    // 2
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"));         // 3
    addEntry(QDate(2001, 5, 1), QStringLiteral("Caixa"));           // 4
    addEntry(QDate(2001, 5, 1), QStringLiteral("Zebra"));           // 5
    openWindow();
    // The entries sort as água mineral (2), Aluguel (3), Banco do Brasil (1), Caixa (4), Zebra
    // (5). "bancp" comes after "banco" because p follows o, so the first entry not less is Caixa;
    // "zz" is greater than them all and stays on the last.
    const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        {"ALU", "3"}, {"agua", "2"}, {"Água m", "2"}, {"b", "1"}, {"bancp", "4"}, {"zz", "5"}, {"", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // For the last case, which types nothing, this clearing is itself the search: it takes the
        // table from entry 5, where "zz" left it, back to the first, entry 2.
        FLancamento->Edit1->clear();
        type(FLancamento->Edit1, QString::fromUtf8(c.typed));
        EXPECT_EQ(current(), QString::fromUtf8(c.found));
    }
}

// A change typed into the history box, then another row: Next discards it,
// a click on another row of the grid stores it.
TEST_F(SearchTab, EditThenNextDiscardsEditThenGridClickSaves)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"));
    addEntry(QDate(2001, 5, 2), QStringLiteral("Vendas"));
    openWindow();
    const QStringList before = storedEntries();

    // The text is added to the end of the history already there, giving "Aluguel de maio" if it
    // were stored.
    type(FLancamento->DBEdit3, QStringLiteral(" de maio"));
    click(FLancamento->SpeedButton3);
    EXPECT_EQ(storedEntries(), before);
    EXPECT_EQ(current(), QStringLiteral("2"));

    // Next moved to entry 2, so the table must return to entry 1 before the same edit is repeated.
    click(FLancamento->SpeedButton1);
    type(FLancamento->DBEdit3, QStringLiteral(" de maio"));
    clickRow(FLancamento->DBGrid1, 1);
    EXPECT_EQ(storedEntries().first(), QStringLiteral("1|01/05/2001|Aluguel de maio|||"));
    EXPECT_EQ(current(), QStringLiteral("2"));
}

TEST_F(SearchTab, AddThenSaveStoresAnEntryWithNothingTypedAndShowsItsNumber)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("Aluguel"));
    addEntry(QDate(2001, 5, 2), QStringLiteral("Vendas"));
    openWindow();

    click(FLancamento->SpeedButton8);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->DBEdit2);
    EXPECT_EQ(status(), QStringLiteral("Lançamento inserido com sucesso"));
    EXPECT_EQ(tab1Nav(), QStringLiteral("1100")) << "the grid found the table at its end";
    EXPECT_EQ(current(), QString());

    click(FLancamento->SpeedButton6);
    EXPECT_EQ(storedEntries().size(), 3);
    // Only the number is filled in; the date, the history and the amounts stay empty and are not
    // given defaults.
    EXPECT_EQ(storedEntries().last(), QStringLiteral("3|||||"));
    EXPECT_EQ(current(), QStringLiteral("3"));
    EXPECT_EQ(status(), QStringLiteral("Lançamento salvo com sucesso"));
    EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsEdit) << "stored and left in edit";
}

TEST_F(SearchTab, SaveOrCancelAndEditOnAnEmptyTableStartsANewEntry)
{
    const struct {
        TSpeedButton* TFLancamento::*button;
        const char* message;
    } cases[] = {
        {&TFLancamento::SpeedButton6, "Lançamento salvo com sucesso"},
        {&TFLancamento::SpeedButton5, "Lançamento cancelado e editado com sucesso"},
    };
    openWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        click(FLancamento->SpeedButton1); // discards what the last case started (disabled at the start)
        EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsBrowse);
        click(FLancamento->*c.button);
        // Edit on a table without records turns into an insert, so the buttons that leave an
        // existing entry in dsEdit end in dsInsert here.
        EXPECT_EQ(FTabelas->LancamentoTbl->State(), TDataSetState::dsInsert);
        EXPECT_EQ(status(), QString::fromUtf8(c.message));
    }
}

TEST_F(SearchTab, PriorAndNextReportOnlyTheMoveThatFindsNoEntry)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("A"));
    addEntry(QDate(2001, 5, 1), QStringLiteral("B"));
    addEntry(QDate(2001, 5, 1), QStringLiteral("C"));
    openWindow();
    click(FLancamento->SpeedButton3); // on B
    FLancamento->Label7->clear();

    // Arriving on the first entry does not yet count as being at the beginning; that is known only
    // when a further move back finds nothing. Hence no message and "1111" here, and the message
    // with "0011" after the second click.
    click(FLancamento->SpeedButton2); // on A, the first
    EXPECT_EQ(current(), QStringLiteral("1"));
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(tab1Nav(), QStringLiteral("1111"));
    click(FLancamento->SpeedButton2);
    EXPECT_EQ(current(), QStringLiteral("1"));
    EXPECT_EQ(status(), QStringLiteral("Este é o primeiro Lançamento"));
    EXPECT_EQ(tab1Nav(), QStringLiteral("0011"));

    // Going straight to the last entry marks the end at once, so the message and "1100" come with
    // a single click, unlike arriving there with Next.
    click(FLancamento->SpeedButton4);
    EXPECT_EQ(status(), QStringLiteral("Este é o último Lançamento"));
    EXPECT_EQ(tab1Nav(), QStringLiteral("1100"));
    click(FLancamento->SpeedButton2); // on B
    FLancamento->Label7->clear();
    click(FLancamento->SpeedButton3); // on C, the last
    EXPECT_EQ(status(), QString());
    EXPECT_EQ(tab1Nav(), QStringLiteral("1111"));
    click(FLancamento->SpeedButton3);
    EXPECT_EQ(current(), QStringLiteral("3"));
    EXPECT_EQ(status(), QStringLiteral("Este é o último Lançamento"));
    EXPECT_EQ(tab1Nav(), QStringLiteral("1100"));

    click(FLancamento->SpeedButton1);
    EXPECT_EQ(status(), QStringLiteral("Este é o primeiro Lançamento"));
    EXPECT_EQ(tab1Nav(), QStringLiteral("0011"));
}

// The window's timer on a short interval: each message stays one whole
// interval after the latest one, then the line empties and stays empty.
TEST_F(SearchTab, StatusLineEmptiesOneIntervalAfterTheLastMessage)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("A"));
    openWindow();
    constexpr int kInterval = 600;
    FLancamento->Timer1->setInterval(kInterval);
    click(FLancamento->SpeedButton1);
    // 375 ms, short of the 600 ms interval. Together with the second wait it makes 750 ms, so a
    // timer not restarted by the second message would have emptied the line before the check.
    QTest::qWait(kInterval * 5 / 8);
    click(FLancamento->SpeedButton4);
    QElapsedTimer sinceLast;
    sinceLast.start();
    QTest::qWait(kInterval * 5 / 8); // past the first message's interval
    EXPECT_EQ(status(), QStringLiteral("Este é o último Lançamento"));
    EXPECT_TRUE(QTest::qWaitFor([] { return status().isEmpty(); }, kInterval * 4));
    // The bound is 540 ms. Five percent early is 570 ms, and the rest allows for the clock
    // starting only after the click has returned, a little later than the window's timer.
    EXPECT_GE(sinceLast.elapsed(), kInterval * 9 / 10); // a coarse timer may fire 5 % early
    QTest::qWait(kInterval + 100);                      // the timer keeps running; the line stays empty
    EXPECT_EQ(status(), QString());
}

// Enter and Down move to the next box of the tab order, Up to the one before;
// the list comes before the search box.
TEST_F(SearchTab, EnterAndArrowsFollowTheTabOrder)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("A"));
    openWindow();
    // The key goes to whichever widget has the focus, so each press continues from where the
    // previous one ended; the first starts in Edit1, which has the focus on opening.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
    };
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->DBEdit2);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->DBEdit3);
    press(Qt::Key_Return);
    // The tab order does not follow the numbers in the names: DBEdit5 comes before DBEdit4.
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->DBEdit5);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->DBEdit4);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->DBEdit6);
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->DBEdit4);
    FLancamento->Edit1->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), FLancamento->ComboBox1);
}

} // namespace
