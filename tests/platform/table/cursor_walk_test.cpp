// Long random walks through the cursor's operations (moves, searches, edits,
// posts, cancels, deletes, changes of index and filter, writes through a
// second table over the same file, the rest of a large order read while
// idle), on a file larger than the first screenful so that the order is
// often only partly read. After each step the cursor must agree with itself
// as seen from outside: the current row is the row at RecNo(), Bof and Eof
// are both set exactly on an empty view, a new row stands after the last.
// In the test build every operation also checks the cursor's inner state
// when it returns (table_state_check.h), so a walk stops at the first
// operation that leaves it unsound.

#include "platform/errors/errors.h"
#include "platform/table/idle_work.h"
#include "table_fixture.h"

#include <QDate>

#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kRows = 1500; // several screenfuls, fewer than one slice
const QStringList kIndexes{QString(), QStringLiteral("MovData"), QStringLiteral("Hstorico")};
const QStringList kWords{QStringLiteral("Água"),  QStringLiteral("agua"),  QStringLiteral("Zinco"),
                         QStringLiteral("frete"), QStringLiteral("Frete"), QString()};

class CursorWalkTest : public TableFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        const std::shared_ptr<TableFile> f = TableFile::open(path, {kTestPassword});
        f->beginBulkLoad();
        for (int i = 0; i < kRows; ++i) {
            Record row{QVariant(),
                       i % 40 < 2 ? QVariant() : QVariant(QDate(2020, 1, 1).addDays((i * 7919) % 700)),
                       kWords[i % kWords.size()].isEmpty() ? QVariant() : QVariant(kWords[i % kWords.size()]),
                       QVariant(),
                       QVariant(double(i % 13)),
                       QVariant(),
                       QVariant()};
            f->insertRow(row);
        }
        f->endBulkLoad();
        f->commit();
    }

    int below(int n) { return n <= 0 ? 0 : int(m_random() % unsigned(n)); }

    QString word() { return kWords[below(int(kWords.size()))] + QString::number(below(20)); }

    // A search text that converts to the first key field of the table's order.
    QString keyText(const TTable& t)
    {
        if (t.IndexName() == QLatin1String("Hstorico"))
            return below(8) == 0 ? QString() : word().left(below(4));
        if (t.IndexName() == QLatin1String("MovData"))
            return QDate(2020, 1, 1).addDays(below(760)).toString(QStringLiteral("dd/MM/yyyy"));
        return QString::number(below(kRows + 100));
    }

    void typeInto(TTable& t)
    {
        t.FieldByName(QStringLiteral("Historico"))->SetAsString(word());
        if (below(2) == 0)
            t.FieldByName(QStringLiteral("Data"))
                ->SetAsString(QDate(2020, 1, 1).addDays(below(760)).toString(QStringLiteral("dd/MM/yyyy")));
    }

    // One step, picked at random; a step the table refuses (an empty table
    // to delete from) raises EDatabaseError and leaves it as it was.
    void step(TTable& t, TTable& other)
    {
        const int rows = t.RowCount();
        switch (below(20)) {
        case 0:
            t.First();
            break;
        case 1:
            t.Last();
            break;
        case 2:
        case 3:
            t.Next();
            break;
        case 4:
            t.Prior();
            break;
        case 5:
        case 6:
            t.FindNearest(keyText(t));
            break;
        case 7:
            t.FindKey(keyText(t));
            break;
        case 8:
            t.MoveTo(below(rows));
            break;
        case 9:
            t.Append();
            typeInto(t);
            if (below(3) != 0)
                t.Post(); // otherwise the next move posts it
            break;
        case 10:
            t.Edit();
            typeInto(t);
            if (below(3) != 0)
                t.Post();
            break;
        case 11:
            t.Edit();
            if (below(2) == 0)
                typeInto(t);
            t.Cancel();
            break;
        case 12:
            t.Append();
            t.Cancel();
            break;
        case 13:
            if (t.RecordCount() > 0)
                t.Delete();
            break;
        case 14:
            t.SetIndexName(kIndexes[below(int(kIndexes.size()))]);
            break;
        case 15:
            t.SetFilter(QStringLiteral("Nlancto >= %1").arg(below(kRows)));
            t.SetFiltered(below(2) == 0);
            break;
        case 16:
            t.Refresh();
            break;
        case 17:
            other.Append();
            typeInto(other);
            other.Post();
            break;
        case 18:
            FinishIdleWork();
            break;
        case 19:
            t.Close();
            t.Open();
            break;
        }
    }

    static void expectSound(TTable& t, int stepNumber)
    {
        SCOPED_TRACE(testing::Message() << "step " << stepNumber);
        ASSERT_TRUE(t.Active());
        const int recNo = t.RecNo();
        ASSERT_GE(recNo, -1);
        ASSERT_LT(recNo, t.RowCount());
        if (t.State() == TDataSetState::dsInsert) {
            EXPECT_EQ(recNo, t.RecordCount());
            EXPECT_TRUE(t.Eof());
            EXPECT_FALSE(t.Bof());
            return;
        }
        EXPECT_EQ(t.RecordCount() == 0, recNo == -1);
        if (t.State() == TDataSetState::dsBrowse) {
            EXPECT_EQ(t.Bof() && t.Eof(), t.RecordCount() == 0);
        }
        if (recNo < 0)
            return;
        const qint64 current = number(t);
        const TTable::RowScope row(t, recNo);
        EXPECT_EQ(number(t), current) << "the row at RecNo() is not the current row";
    }

    std::mt19937 m_random;
};

TEST_P(CursorWalkTest, EveryStepLeavesTheCursorSound)
{
    m_random.seed(GetParam());
    std::unique_ptr<TTable> t = openEntries(kIndexes[int(GetParam() % 3)]);
    std::unique_ptr<TTable> other = openEntries();
    for (int i = 0; i < 600; ++i) {
        try {
            step(*t, *other);
        } catch (const EDatabaseError&) {
        }
        expectSound(*t, i);
        if (HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, CursorWalkTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
