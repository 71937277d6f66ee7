// The estorno of an entry: one new entry in the open period with the
// amounts swapped, the document kept and the history naming the original,
// cut to the field; the link kept apart and the original untouched; an
// entry is reversed once.

#include "ledger_fixture.h"

#include "ledger/change_records.h"
#include "platform/errors/errors.h"
#include "platform/forms/clock.h"
#include "periods/reversal.h"

namespace {

// Exercises ReverseEntry against a ledger whose March is closed. SetUp stores two entries, one
// incoming and one outgoing, and closes the month; each test then pins the clock, reverses entries
// and compares the stored rows as text before and after. The pinned day decides the date of the
// new entry, so it has to be set before the call. ReversalOf and the change records are read back
// to check that the link and the log agree with the new row.
class Reversal : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        addEntry(QDate(2025, 3, 5), QStringLiteral("Venda"), 123.45, 0, QStringLiteral("NF 9")); // 1
        addEntry(QDate(2025, 3, 6), QStringLiteral("Compra"), 0, 10);                            // 2
        // Both entries fall in March, so closing through 31/03 makes 01/04/2025 the first open
        // day, the date the second case expects.
        closeThrough(QDate(2025, 3, 31));
    }
};

TEST_F(Reversal, IsOneNewEntryInTheOpenPeriodWithTheAmountsSwapped)
{
    struct Case {
        QDate today;
        qint64 original;
        QString expected; // the new entry as storedEntries shows it
    };
    // The cases share one table and run in order: the first adds entry 3, so the second gets
    // number 4.
    for (const Case& c : {
             // today open: dated today
             Case{QDate(2025, 4, 15), 1, "3|15/04/2025|Estorno lanç. 1 de 05/03/2025: lançado em dobro|NF 9||123,45"},
             // today closed: the first open day
             Case{QDate(2025, 3, 10), 2, "4|01/04/2025|Estorno lanç. 2 de 06/03/2025: lançado em dobro||10|"},
         }) {
        Clock::Pin(QDateTime(c.today, QTime(10, 0)));
        const QStringList before = storedEntries();
        // The reason carries outer spaces and a doubled inner one; the expected history and the
        // change record both hold it trimmed and single-spaced.
        const qint64 number = ReverseEntry(*FTabelas->LancamentoTbl, c.original, QStringLiteral(" lançado  em dobro "));
        const QStringList after = storedEntries();
        ASSERT_EQ(after.size(), before.size() + 1);
        EXPECT_EQ(after.mid(0, before.size()), before); // the original untouched
        EXPECT_EQ(after.last(), c.expected);
        EXPECT_EQ(after.last().section(u'|', 0, 0).toLongLong(), number);
        EXPECT_EQ(ReversalOf(*FTabelas->LancamentoTbl, c.original), number);
        const ChangeRecord record = ReadChangeRecords(*FTabelas->LancamentoTbl).last();
        EXPECT_EQ(record.action, "estorno");
        EXPECT_EQ(record.entry, number);
        EXPECT_EQ(record.detail, QStringLiteral("estorno do lançamento %1: lançado em dobro").arg(c.original));
    }
    // Entry 3 is itself a reversal that nobody reversed, so the lookup finds nothing.
    EXPECT_FALSE(ReversalOf(*FTabelas->LancamentoTbl, 3).has_value());
    EXPECT_EQ(problems(), QStringList());
}

TEST_F(Reversal, IsRefusedTwiceForAnEntryThatIsMissingAndWithoutAReason)
{
    Clock::Pin(QDateTime(QDate(2025, 4, 15), QTime(10, 0)));
    ReverseEntry(*FTabelas->LancamentoTbl, 1, QStringLiteral("erro"));
    // Taken after the one valid reversal, so the final comparison proves that the refused calls
    // wrote nothing.
    const QStringList stored = storedEntries();
    // Entry 2 exists and is not yet reversed, so only its blank reason can cause the refusal.
    for (const auto& [original, reason, message] :
         {std::tuple{1, QStringLiteral("de novo"),
                     QStringLiteral("O lançamento 1 já foi estornado pelo lançamento 3.")},
          std::tuple{99, QStringLiteral("erro"), QStringLiteral("O lançamento 99 não existe.")},
          std::tuple{2, QStringLiteral("   "), QStringLiteral("Informe o motivo do estorno.")}}) {
        try {
            ReverseEntry(*FTabelas->LancamentoTbl, original, reason);
            ADD_FAILURE() << message.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
    EXPECT_EQ(storedEntries(), stored);
}

TEST_F(Reversal, ItsHistoryIsCutToTheField)
{
    Clock::Pin(QDateTime(QDate(2025, 4, 15), QTime(10, 0)));
    // The fixed opening takes 31 characters, so 49 of the 100 letters fit into the 80 of the
    // field.
    ReverseEntry(*FTabelas->LancamentoTbl, 1, QString(100, u'x'));
    const QString history = storedEntries().last().section(u'|', 2, 2);
    EXPECT_EQ(history.size(), 80);
    EXPECT_TRUE(history.startsWith("Estorno lanç. 1 de 05/03/2025: xxx"));
}

} // namespace
