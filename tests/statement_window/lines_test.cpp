// The import window's list as a person uses it: every line with its date,
// history, amount on its side and state; new lines ticked, possible
// duplicates not, lines imported before without a box; Space and a click
// tick and untick, the totals follow what is ticked; the history is changed
// in its cell, cut to what an entry stores, and Esc gives it back.

#include "statement_window_fixture.h"

#include "platform/forms/bit_btn.h"
#include "statement_window/statement_grid.h"
#include "statement_window/statement_lines_model.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using Col = StatementLinesModel::Column;

class StatementLines : public StatementWindowFixture {};

TEST_F(StatementLines, ListsEveryLineWithItsAmountOnItsSideAndTicksTheNewOnes)
{
    openStatement(writeStatement(QStringLiteral("maio.csv"), kMayStatement));
    ASSERT_EQ(FExtrato->Lines1->rowCount(), 3);
    EXPECT_EQ(asked.title, QStringLiteral("Importar extrato bancário"));

    struct Row {
        QString date, history, in, out;
    };
    const Row rows[] = {
        {"02/05/2001", "TRANSF RECEBIDA JOSÉ", "1.500,00", ""},
        {"03/05/2001", "PAGTO ALUGUEL", "", "800,00"},
        {"04/05/2001", "TARIFA PACOTE", "", "12,50"},
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, Col::DateColumn), rows[row].date);
        EXPECT_EQ(cell(row, Col::HistoryColumn), rows[row].history);
        EXPECT_EQ(cell(row, Col::InColumn), rows[row].in);
        EXPECT_EQ(cell(row, Col::OutColumn), rows[row].out);
    }
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo", "x|novo", "x|novo"}));
    EXPECT_EQ(totals(), QStringLiteral("Entradas: 1.500,00|Saídas: 812,50|Lançamentos: 3"));
    EXPECT_TRUE(FExtrato->BitBtn1->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), FExtrato->Grid1);
}

TEST_F(StatementLines, AnEntryTypedByHandMakesItsLineAPossibleDuplicateLeftUnticked)
{
    addEntry(QDate(2001, 5, 2), QStringLiteral("Aluguel de maio"), 0, 800);
    openStatement(writeStatement(QStringLiteral("maio.csv"), kMayStatement));
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo", " |possível duplicata", "x|novo"}));
    EXPECT_EQ(totals(), QStringLiteral("Entradas: 1.500,00|Saídas: 12,50|Lançamentos: 2"));
}

TEST_F(StatementLines, SpaceTicksAndUnticksTheLinesUnderTheCursorAndTheTotalsFollow)
{
    openStatement(writeStatement(QStringLiteral("maio.csv"), kMayStatement));
    goToRow(1);
    press(Qt::Key_Space);
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo", " |novo", "x|novo"}));
    EXPECT_EQ(totals(), QStringLiteral("Entradas: 1.500,00|Saídas: 12,50|Lançamentos: 2"));

    // From the history's cell too: Space is the tick's, not the text's.
    FExtrato->Grid1->setCurrentIndex(FExtrato->Lines1->index(1, Col::HistoryColumn));
    press(Qt::Key_Space);
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo", "x|novo", "x|novo"}));
    EXPECT_FALSE(FExtrato->Grid1->Editing());
    EXPECT_EQ(cell(1, Col::HistoryColumn), QStringLiteral("PAGTO ALUGUEL"));

    // A selection of lines: all go the way of the first.
    goToRow(0);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Space);
    EXPECT_EQ(ticksAndStates(), QStringList({" |novo", " |novo", " |novo"}));
    EXPECT_EQ(totals(), QStringLiteral("Entradas: 0,00|Saídas: 0,00|Lançamentos: 0"));
    EXPECT_FALSE(FExtrato->BitBtn1->isEnabled()) << "nothing ticked, nothing to import";
    press(Qt::Key_Space);
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo", "x|novo", "x|novo"}));
}

TEST_F(StatementLines, AClickOnTheBoxTicksItsLine)
{
    openStatement(writeStatement(QStringLiteral("maio.csv"), kMayStatement));
    StatementGrid* grid = FExtrato->Grid1;
    const QRect rect = grid->visualRect(FExtrato->Lines1->index(2, Col::TickColumn));
    // The box sits at the cell's left, centred in its height.
    const QPoint box(rect.left() + grid->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 3, rect.center().y());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box);
    settle();
    EXPECT_EQ(ticksAndStates(), QStringList({"x|novo", "x|novo", " |novo"}));
    EXPECT_EQ(totals(), QStringLiteral("Entradas: 1.500,00|Saídas: 800,00|Lançamentos: 2"));
}

TEST_F(StatementLines, TheHistoryIsChangedInItsCellCutToWhatAnEntryStores)
{
    openStatement(writeStatement(QStringLiteral("maio.csv"), kMayStatement));
    StatementGrid* grid = FExtrato->Grid1;
    grid->setFocus();
    grid->setCurrentIndex(FExtrato->Lines1->index(2, Col::HistoryColumn));
    press(Qt::Key_F2);
    ASSERT_TRUE(grid->Editing());
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(box, nullptr);
    box->selectAll();
    QTest::keyClicks(box, QString(90, u'x'));
    press(Qt::Key_Return);
    EXPECT_FALSE(grid->Editing());
    EXPECT_EQ(cell(2, Col::HistoryColumn), QString(StatementLinesModel::HistorySize(), u'x'));
    EXPECT_FALSE(FExtrato.isNull()) << "Enter ends the change, not the window";

    // Typing on the cell opens it too; Esc gives the text back and leaves
    // the window open.
    grid->setCurrentIndex(FExtrato->Lines1->index(0, Col::HistoryColumn));
    press(Qt::Key_Q);
    ASSERT_TRUE(grid->Editing());
    press(Qt::Key_Escape);
    EXPECT_FALSE(grid->Editing());
    ASSERT_FALSE(FExtrato.isNull()) << "Esc while changing a history is not Cancela";
    EXPECT_TRUE(FExtrato->isVisible());
    EXPECT_EQ(cell(0, Col::HistoryColumn), QStringLiteral("TRANSF RECEBIDA JOSÉ"));
}

} // namespace
