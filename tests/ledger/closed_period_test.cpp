// Entries of a closed period stay as printed: below the windows, every
// write through the data module that would edit, delete or add an entry
// dated on or before the closing date is refused with the sentence that
// says which entry and what to do, nothing is written, and the table keeps
// what was typed; the same writes after the closing date go through. The
// balances of closed entries are never rewritten.

#include "ledger_fixture.h"

#include "balances/balances_up_to_date.h"
#include "ledger/closed_period.h"
#include "ledger/closed_period_error.h"
#include "platform/table/field.h"

#include <functional>

namespace {

const QDate kClosed(2025, 3, 31);

TEST(ClosedPeriodText, NamesTheEntryItsDateAndTheClosingDate)
{
    EXPECT_EQ(ClosedEntryText(123, QDate(2025, 3, 5), kClosed),
              "O lançamento 123 de 05/03/2025 pertence a um período fechado (até 31/03/2025). Para corrigir, faça "
              "um estorno.");
    EXPECT_EQ(ClosedDateText(QDate(2025, 3, 5), kClosed),
              "A data 05/03/2025 pertence a um período fechado (até 31/03/2025): um lançamento novo precisa de data "
              "posterior. Para corrigir um lançamento fechado, faça um estorno.");
}

class ClosedPeriod : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        addEntry(QDate(2025, 3, 5), QStringLiteral("Venda"), 100);     // 1
        addEntry(kClosed, QStringLiteral("Compra"), 0, 30);            // 2, on the closing date
        addEntry(QDate(2025, 4, 1), QStringLiteral("Aluguel"), 0, 50); // 3, open
        closeThrough(kClosed);
        before = storedEntries();
    }
    QStringList before;
};

struct Write {
    const char* what;
    std::function<void(TTable*)> write; // leaves the table in edit or insert state before the post
    QString refusal;                    // "" when the write is to go through
};

void PrintTo(const Write& write, std::ostream* out)
{
    *out << write.what;
}

void editHistory(TTable* table, qint64 number)
{
    ClosedPeriod::goToEntry(number);
    table->Edit();
    table->FieldByName("Historico")->SetAsString("corrigido");
}

void insertOn(TTable* table, const QDate& date)
{
    table->Append();
    table->FieldByName("Data")->SetAsDateTime(date);
    table->FieldByName("Historico")->SetAsString("corrigido");
}

class ClosedPeriodWrites : public ClosedPeriod, public testing::WithParamInterface<Write> {};

TEST_P(ClosedPeriodWrites, AreRefusedOnAndBeforeTheClosingDateAndGoThroughAfterIt)
{
    TTable* table = FTabelas->LancamentoTbl;
    GetParam().write(table);
    const TDataSetState typing = table->State();
    if (GetParam().refusal.isEmpty()) {
        table->Post();
        table->Commit();
        EXPECT_NE(storedEntries(), before);
        EXPECT_EQ(problems(), QStringList());
        return;
    }
    try {
        table->Post();
        FAIL() << "not refused";
    } catch (const EClosedPeriod& e) {
        EXPECT_EQ(e.Message(), GetParam().refusal);
    }
    EXPECT_EQ(table->State(), typing);
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "corrigido");
    table->Cancel();
    EXPECT_EQ(storedEntries(), before);
    EXPECT_EQ(problems(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedPeriodWrites,
    testing::Values(Write{"edit before", [](TTable* t) { editHistory(t, 1); },
                          ClosedEntryText(1, QDate(2025, 3, 5), kClosed)},
                    Write{"edit on", [](TTable* t) { editHistory(t, 2); }, ClosedEntryText(2, kClosed, kClosed)},
                    Write{"edit after", [](TTable* t) { editHistory(t, 3); }, QString()},
                    Write{"move into",
                          [](TTable* t) {
                              editHistory(t, 3);
                              t->FieldByName("Data")->SetAsDateTime(QDate(2025, 3, 15));
                          },
                          ClosedDateText(QDate(2025, 3, 15), kClosed)},
                    Write{"insert before", [](TTable* t) { insertOn(t, QDate(2025, 3, 15)); },
                          ClosedDateText(QDate(2025, 3, 15), kClosed)},
                    Write{"insert on", [](TTable* t) { insertOn(t, kClosed); }, ClosedDateText(kClosed, kClosed)},
                    Write{"insert after", [](TTable* t) { insertOn(t, QDate(2025, 4, 1)); }, QString()}),
    [](const testing::TestParamInfo<Write>& info) {
        QString name = QString::fromLatin1(info.param.what);
        return name.replace(' ', '_').toStdString();
    });

TEST_F(ClosedPeriod, DeletingIsRefusedOnAndBeforeTheClosingDateAndGoesThroughAfterIt)
{
    TTable* table = FTabelas->LancamentoTbl;
    table->SetBeforeDelete({}); // no confirmation box in a test
    for (const auto& [number, refusal] : {std::pair{1, ClosedEntryText(1, QDate(2025, 3, 5), kClosed)},
                                          std::pair{2, ClosedEntryText(2, kClosed, kClosed)}}) {
        goToEntry(number);
        try {
            table->Delete();
            ADD_FAILURE() << "entry " << number << " deleted";
        } catch (const EClosedPeriod& e) {
            EXPECT_EQ(e.Message(), refusal);
        }
        EXPECT_EQ(storedEntries(), before);
    }
    goToEntry(3);
    table->Delete();
    table->Commit();
    EXPECT_EQ(storedEntries(), before.mid(0, 2));
    EXPECT_EQ(problems(), QStringList());
}

TEST_F(ClosedPeriod, AnImportChecksEachDateBeforeItWrites)
{
    EXPECT_THROW(RequireOpenDate(*FTabelas->LancamentoTbl, kClosed), EClosedPeriod);
    EXPECT_NO_THROW(RequireOpenDate(*FTabelas->LancamentoTbl, kClosed.addDays(1)));
    EXPECT_NO_THROW(RequireOpenDate(*FTabelas->LancamentoTbl, QDate()));
}

// The closing above sealed balances that were never worked out: whichever
// way the balances are brought up to date, those of the closed entries stay
// as printed and the open ones go on from the last of them.
TEST_F(ClosedPeriod, BalancesNeverRewriteAClosedEntry)
{
    for (const Recompute when : {Recompute::Always, Recompute::WhenChanged}) {
        TTable* table = FTabelas->LancamentoTbl;
        BringBalancesUpToDate(
            table, {table->FieldByName("VrEntrada"), table->FieldByName("VrSaida"), table->FieldByName("VrSaldo")},
            when);
        table->SetIndexName("Nancto");
        EXPECT_EQ(balances(), (QStringList{"1:", "2:", "3:-50,00"}));
    }
    EXPECT_EQ(problems(), QStringList());
}

TEST_F(ClosedPeriod, AWriteOfOneFieldToManyEntriesIsRefusedWhenOneIsClosed)
{
    TTable* table = FTabelas->LancamentoTbl;
    table->SetIndexName("Nancto");
    EXPECT_THROW(table->SetFieldForRows(table->FieldByName("VrSaldo"), {{2, 1.0}, {0, 5.0}}), EClosedPeriod);
    EXPECT_EQ(storedEntries(), before);
    table->SetFieldForRows(table->FieldByName("VrSaldo"), {{2, 7.0}});
    EXPECT_EQ(balances(), (QStringList{"1:", "2:", "3:7,00"}));
}

} // namespace
