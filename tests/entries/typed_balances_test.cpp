// An entry typed and saved in the entries window takes away the mark that
// the stored balances are current, in the save's own transaction: the next
// bringing up to date (the book's, the export's) counts it.

#include "entries_window_fixture.h"

#include "balances/balances_up_to_date.h"
#include "ledger/balances_stamp.h"
#include "ledger/ledger_tables.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/speed_button.h"

#include <QApplication>
#include <QTest>

namespace {

class TypedBalances : public EntriesWindowFixture {
protected:
    void SetUp() override
    {
        RegisterLedger(); // as the program does at start, before the files are made
        EntriesWindowFixture::SetUp();
        addEntry(QDate(2001, 5, 2), QStringLiteral("Venda"), 100);
        addEntry(QDate(2001, 5, 10), QStringLiteral("Compra"), 0, 30);
        BringBalancesUpToDate(FTabelas->LancamentoTbl);
        openWindow();
    }
};

TEST_F(TypedBalances, AnEntrySavedInTheWindowIsCountedByTheNextBringingUpToDate)
{
    ASSERT_TRUE(BalancesStamped(*FTabelas->LancamentoTbl));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QTest::keyClicks(FLancamento->DBEdit2, QStringLiteral("05052001"));
    FLancamento->DBEdit3->setFocus();
    QTest::keyClicks(FLancamento->DBEdit3, QStringLiteral("Pagamento"));
    FLancamento->DBEdit6->setFocus();
    QTest::keyClicks(FLancamento->DBEdit6, QStringLiteral("20"));
    click(FLancamento->SpeedButton6);
    ASSERT_EQ(storedEntries().value(2), "3|05/05/2001|Pagamento|||20");
    EXPECT_FALSE(BalancesStamped(*FTabelas->LancamentoTbl));

    BringBalancesUpToDate(FTabelas->LancamentoTbl);
    EXPECT_EQ(balances(), (QStringList{"1:100,00", "3:80,00", "2:50,00"}));
    EXPECT_TRUE(BalancesStamped(*FTabelas->LancamentoTbl));
}

} // namespace
