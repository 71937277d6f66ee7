// Running balances: the chain in date order, kept to the cent, the reload
// before it (a pending change is saved, a filter dropped), where it leaves the
// table, and the progress bar repainting while it runs.

#include "entries/recalc_balances.h"

#include "entries_fixture.h"
#include "platform/forms/screen.h"
#include "platform/errors/errors.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class RecalcBalancesTest : public EntriesFixture {
protected:
    void SetUp() override
    {
        EntriesFixture::SetUp();
        openTables();
        window.resize(800, 40);
        bar.setGeometry(8, 8, 753, 16);
        bar.setVisible(false);
    }

    void recalc()
    {
        RecalcBalances(FTabelas->LancamentoTbl, FTabelas->LancamentoTblVrEntrada, FTabelas->LancamentoTblVrSaida,
                       FTabelas->LancamentoTblVrSaldo, &timer, &label, &bar);
    }

    QTimer timer;
    QLabel label;
    QWidget window; // holds the bar, shown only where the test paints
    QProgressBar bar{&window};
};

// Records the position of every paint of the bar.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            positions.push_back(static_cast<QProgressBar*>(watched)->value());
        return false;
    }
    std::vector<int> positions;
};

TEST_F(RecalcBalancesTest, TwoEntriesInDateOrderNotNumberOrder)
{
    addEntry(QDate(2001, 5, 10), QStringLiteral("Aluguel"), 0, 100); // number 1, later
    addEntry(QDate(2001, 5, 2), QStringLiteral("Vendas"), 100, 30);  // number 2, earlier
    recalc();
    EXPECT_EQ(FTabelas->LancamentoTbl->IndexName(), QStringLiteral("MovData"));
    EXPECT_TRUE(FTabelas->LancamentoTbl->Eof());
    EXPECT_EQ(FTabelas->LancamentoTblNlancto->AsInteger(), 1); // the last entry in date order is current
    EXPECT_EQ(FTabelas->LancamentoTblVrSaldo->DisplayText(), QStringLiteral("-30,00"));
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("2:70,00"), QStringLiteral("1:-30,00")}));
    EXPECT_EQ(label.text(), QStringLiteral("Saldos calculados com sucesso"));
    EXPECT_TRUE(timer.isActive());
    EXPECT_FALSE(bar.isVisibleTo(&window));
    EXPECT_EQ(bar.maximum(), 2);
    EXPECT_EQ(bar.value(), 2);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(RecalcBalancesTest, SharedDatesFollowTheNumberAndEmptyAmountsCarryTheBalanceOn)
{
    const QDate day(2001, 5, 3);
    addEntry(day, QStringLiteral("c"), 10);              // 1
    addEntry(QDate(2001, 5, 1), QStringLiteral("a"), 5); // 2
    addEntry(day, QStringLiteral("b"));                  // 3: no amounts
    addEntry(day, QStringLiteral("a"), 0, 1.5);          // 4
    recalc();
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("2:5,00"), QStringLiteral("1:15,00"), QStringLiteral("3:15,00"),
                                       QStringLiteral("4:13,50")}));
}

// Tenths do not add up exactly in binary; every stored balance must be the
// double nearest the cent value, as if typed.
TEST_F(RecalcBalancesTest, BalancesStayOnTheCent)
{
    for (int day = 1; day <= 30; ++day)
        addEntry(QDate(2001, 4, day), QStringLiteral("troco"), 0.1, day % 3 == 0 ? 0.2 : 0);
    recalc();
    double expectedCents = 0;
    int day = 1;
    for (FTabelas->LancamentoTbl->First(); !FTabelas->LancamentoTbl->Eof(); FTabelas->LancamentoTbl->Next(), ++day) {
        expectedCents += 10 - (day % 3 == 0 ? 20 : 0);
        EXPECT_EQ(FTabelas->LancamentoTblVrSaldo->AsFloat(), expectedCents / 100) << "day " << day;
    }
    EXPECT_EQ(FTabelas->LancamentoTblVrSaldo->AsFloat(), 1.0);
}

// A balance already right is left alone, but every balance after a change
// follows it: here an entry dated before all others, added after a first
// recomputation, and a changed amount in the middle.
TEST_F(RecalcBalancesTest, AChangeMovesEveryLaterBalanceTheNextTime)
{
    addEntry(QDate(2001, 5, 2), QStringLiteral("a"), 10); // 1
    addEntry(QDate(2001, 5, 3), QStringLiteral("b"), 10); // 2
    addEntry(QDate(2001, 5, 4), QStringLiteral("c"), 10); // 3
    recalc();
    addEntry(QDate(2001, 5, 1), QStringLiteral("z"), 0, 50); // 4, first by date
    EXPECT_EQ(balances().first(), QStringLiteral("4:")) << "not before the next recomputation";
    FTabelas->LancamentoTbl->SetIndexName(QStringLiteral("Nancto"));
    FTabelas->LancamentoTbl->First();
    FTabelas->LancamentoTbl->Next(); // entry 2
    FTabelas->LancamentoTbl->Edit();
    FTabelas->LancamentoTblVrEntrada->SetAsFloat(20);
    FTabelas->LancamentoTbl->Post();
    recalc();
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("4:-50,00"), QStringLiteral("1:-40,00"),
                                       QStringLiteral("2:-20,00"), QStringLiteral("3:-10,00")}));
}

TEST_F(RecalcBalancesTest, AnUnsavedChangeIsSavedFirstAndAFilterIsDropped)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("a"), 10);
    addEntry(QDate(2001, 5, 9), QStringLiteral("b"), 10);
    FTabelas->LancamentoTbl->SetFilter(QStringLiteral("Data >= '05/05/2001'"));
    FTabelas->LancamentoTbl->SetFiltered(true);
    FTabelas->LancamentoTbl->First();
    FTabelas->LancamentoTbl->Edit();
    FTabelas->LancamentoTblVrSaida->SetAsFloat(4);
    recalc();
    EXPECT_FALSE(FTabelas->LancamentoTbl->Filtered());
    EXPECT_EQ(FTabelas->LancamentoTbl->Filter(), QString());
    EXPECT_EQ(balances(), (QStringList{QStringLiteral("1:10,00"), QStringLiteral("2:16,00")}));
}

// A write that fails in the middle takes back the balances written before
// it: every stored balance stays as it was, the bar goes, the arrow comes
// back, and the error travels on. An entry posted before the recomputation
// stays posted.
TEST_F(RecalcBalancesTest, AFailingWriteLeavesEveryBalanceAsItWas)
{
    addEntry(QDate(2001, 5, 1), QStringLiteral("a"), 10);
    addEntry(QDate(2001, 5, 2), QStringLiteral("b"), 10);
    addEntry(QDate(2001, 5, 3), QStringLiteral("c"), 10);
    addEntry(QDate(2001, 5, 4), QStringLiteral("d"), 10);
    recalc();
    const QStringList before = balances();
    addTrigger(QStringLiteral("Movtos.DB"),
               "CREATE TRIGGER refuse BEFORE UPDATE OF VrSaldo ON data "
               "WHEN new.Historico = 'c' BEGIN SELECT RAISE(ABORT, 'registro travado'); END;");
    FTabelas->LancamentoTbl->SetIndexName(QStringLiteral("MovData"));
    FTabelas->LancamentoTbl->First();
    FTabelas->LancamentoTbl->Edit();
    FTabelas->LancamentoTblVrEntrada->SetAsFloat(20); // every balance changes
    EXPECT_THROW(recalc(), EDatabaseError);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(storedEntries().first(), QStringLiteral("1|01/05/2001|a||20|"));
    EXPECT_FALSE(bar.isVisibleTo(&window));
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(RecalcBalancesTest, EmptyTableLeavesBothFlagsSet)
{
    recalc();
    EXPECT_TRUE(FTabelas->LancamentoTbl->Bof());
    EXPECT_TRUE(FTabelas->LancamentoTbl->Eof());
    EXPECT_EQ(label.text(), QStringLiteral("Saldos calculados com sucesso"));
}

// The recomputation never returns to the event loop; the bar must still
// paint itself as it advances.
TEST_F(RecalcBalancesTest, TheProgressBarRepaintsWhileItRuns)
{
    for (int i = 0; i < 400; ++i)
        addEntry(QDate(2001, 1, 1).addDays(i), QStringLiteral("e"), 1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PaintRecorder paints;
    bar.installEventFilter(&paints);
    recalc();
    bar.removeEventFilter(&paints);
    ASSERT_GE(paints.positions.size(), 10u);
    EXPECT_TRUE(std::is_sorted(paints.positions.begin(), paints.positions.end()));
    EXPECT_GT(paints.positions.back(), 300);
}

} // namespace
