// Closing a period and reopening it, as the window and the commands do:
// both ask for a login password, closing shows what it takes in and brings
// the balances up to date first, the date only moves forward, reopening
// needs a reason; every refusal closes or reopens nothing.

#include "ledger_fixture.h"

#include "ledger/closed_period.h"
#include "ledger/closed_period_error.h"
#include "ledger/seal.h"
#include "passwords/password_hash.h"
#include "periods/closing.h"
#include "periods/login_password.h"
#include "platform/errors/errors.h"
#include "platform/table/field.h"

namespace {

const QString kLogin = QStringLiteral("senha do contador");

class Closing : public LedgerFixture {
protected:
    // The base must run first, since it opens the tables used here. The password row holds the
    // result of HashPassword, while the tests pass the plain text to the closing and reopening
    // calls.
    void SetUp() override
    {
        LedgerFixture::SetUp();
        TTable* passwords = FTabelas->SenhaTbl;
        passwords->Append();
        passwords->FieldByName("Password")->SetAsString(HashPassword(kLogin));
        passwords->Post();
        addEntry(QDate(2025, 3, 5), QStringLiteral("Venda"), 1000.1);      // 1
        addEntry(QDate(2025, 3, 20), QStringLiteral("Compra"), 0, 250.05); // 2
        addEntry(QDate(2025, 4, 2), QStringLiteral("Aluguel"), 0, 500);    // 3
    }
    // Gives back the seal of the new closing. The password defaults to the right one, so a test
    // names it just when it is to be wrong.
    static QString close(const QDate& through, const QString& password = kLogin)
    {
        return ClosePeriod(FTabelas->LancamentoTbl, FTabelas->SenhaTbl, through, password);
    }
    static void reopen(const QDate& through, const QString& reason, const QString& password = kLogin)
    {
        ReopenPeriod(FTabelas->LancamentoTbl, FTabelas->SenhaTbl, through, reason, password);
    }
    static QDate closed() { return ClosedThrough(*FTabelas->LancamentoTbl); }
};

TEST_F(Closing, ThePreviewShowsWhatTheClosingTakesInWithTheBalancesUpToDate)
{
    // Entries 1 and 2 fall within the date: 1.000,10 in less 250,05 out leaves 750,05. The amounts
    // are compared in whole cents, which avoids the rounding of floating point.
    const ClosingPreview preview = PreviewClosing(FTabelas->LancamentoTbl, QDate(2025, 3, 31));
    EXPECT_EQ(preview.entries, 2);
    EXPECT_EQ(preview.lastDate, QDate(2025, 3, 20));
    EXPECT_EQ(preview.in, Money::FromCents(100010));
    EXPECT_EQ(preview.out, Money::FromCents(25005));
    EXPECT_EQ(preview.balance, Money::FromCents(75005));
    EXPECT_FALSE(preview.closedBefore.isValid());
    close(QDate(2025, 3, 31));
    // Both entries up to this date are closed already, so there is nothing left to take in, and
    // closedBefore gives the closing in force, not the date asked for.
    const ClosingPreview already = PreviewClosing(FTabelas->LancamentoTbl, QDate(2025, 3, 20));
    EXPECT_EQ(already.closedBefore, QDate(2025, 3, 31));
    EXPECT_EQ(already.entries, 0);
    FTabelas->LancamentoTbl->SetIndexName("Nancto");
    // Entry 3 lies after the closing date, but its balance is worked out too: 750,05 less 500,00
    // is 250,05.
    EXPECT_EQ(balances(), (QStringList{"1:1.000,10", "2:750,05", "3:250,05"}));
}

TEST_F(Closing, NeedsALoginPasswordAndOnlyMovesForward)
{
    // An empty password gets the same answer as a wrong one. The message is checked here and the
    // exact exception type after the loop.
    for (const QString& wrong : {QString(), QStringLiteral("outra")}) {
        try {
            close(QDate(2025, 3, 31), wrong);
            ADD_FAILURE() << "closed with '" << wrong.toStdString() << "'";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Senha incorreta.");
        }
        EXPECT_FALSE(closed().isValid());
    }
    EXPECT_THROW(close(QDate(2025, 3, 31), QStringLiteral("outra")), EWrongPassword);
    const QString seal = close(QDate(2025, 3, 31));
    EXPECT_EQ(seal.size(), 64);
    EXPECT_EQ(seal, SealOf(*FTabelas->LancamentoTbl, QDate(2025, 3, 31)));
    EXPECT_EQ(closed(), QDate(2025, 3, 31));
    // The closing date itself is refused as well as an earlier one: a new closing must be later
    // than the last.
    for (const QDate& notAfter : {QDate(2025, 3, 31), QDate(2025, 2, 28)}) {
        try {
            close(notAfter);
            ADD_FAILURE() << "closed back to " << notAfter.toString().toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "O período já está fechado até 31/03/2025: a data de fechamento só avança.");
        }
    }
    EXPECT_EQ(closed(), QDate(2025, 3, 31));
    // Reads the closing date from the installation's folder with the table password, not through
    // the open table, so the closing must have reached the files.
    EXPECT_EQ(ClosedThroughIn(dir.path(), {FixtureTablePassword()}), QDate(2025, 3, 31));
    EXPECT_EQ(problems(), QStringList());
}

TEST_F(Closing, ReopeningNeedsThePasswordAndAReasonAndOpensTheLaterEntriesAgain)
{
    close(QDate(2025, 3, 31));
    struct Refusal {
        QDate through;
        QString reason, password, message;
    };
    // Each case has one thing wrong and the rest right, so its message can come from that check
    // alone: the password, then a reason of blanks, then a date later than the closing. The period
    // must still be closed to the same date after each.
    for (const Refusal& r :
         {Refusal{QDate(2025, 3, 10), "erro no dia 20", "errada", "Senha incorreta."},
          Refusal{QDate(2025, 3, 10), " ", kLogin, "Informe o motivo da reabertura."},
          Refusal{QDate(2025, 4, 10), "erro", kLogin,
                  "O período está fechado até 31/03/2025: a reabertura volta a uma data anterior."}}) {
        try {
            reopen(r.through, r.reason, r.password);
            ADD_FAILURE() << r.message.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), r.message);
        }
        EXPECT_EQ(closed(), QDate(2025, 3, 31));
    }
    // The new date falls between the first two entries: entry 2, of 20/03, can be edited again,
    // while entry 1, of 05/03, stays closed and its edit is refused.
    reopen(QDate(2025, 3, 10), QStringLiteral("erro no dia 20"));
    EXPECT_EQ(closed(), QDate(2025, 3, 10));
    goToEntry(2);
    TTable* table = FTabelas->LancamentoTbl;
    table->Edit();
    table->FieldByName("Historico")->SetAsString("Compra corrigida");
    table->Post();
    goToEntry(1);
    table->Edit();
    table->FieldByName("Historico")->SetAsString("Venda corrigida");
    EXPECT_THROW(table->Post(), EClosedPeriod);
    table->Cancel();
    // Reopening to a date leaves two records, the reopening and then a closing for what stays
    // closed. The edit of entry 2 follows, and the refused edit of entry 1 adds nothing. Taking
    // the last three skips the inserts and the first closing.
    EXPECT_EQ(recordLines().mid(recordLines().size() - 3), (QStringList{"reabertura", "fechamento", "alteração 2"}));
    EXPECT_EQ(problems(), QStringList());
}

} // namespace
