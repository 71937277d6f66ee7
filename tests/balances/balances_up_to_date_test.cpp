// Balances brought up to date before they are read: a change made since
// they were last worked out is always counted, whether it came through the
// data module, another table on the file, or another program; where nothing
// changed, the table is left as a recomputation leaves it.

#include "balances/balances_up_to_date.h"

#include "entries_fixture.h"
#include "data/table_layouts.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

class BalancesUpToDate : public EntriesFixture {
protected:
    void SetUp() override
    {
        EntriesFixture::SetUp();
        openTables();
        addEntry(QDate(2001, 5, 2), QStringLiteral("b"), 10);      // 1
        addEntry(QDate(2001, 5, 1), QStringLiteral("a"), 100, 30); // 2, first by date
        addEntry(QDate(2001, 5, 3), QStringLiteral("c"), 0, 5);    // 3
        BringBalancesUpToDate(FTabelas->LancamentoTbl);
    }
};

struct Change {
    const char* how;
    std::function<void(const QString& folder)> make;
    QStringList balances; // by date, after the change is brought up to date
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.how;
}

class ChangesSince : public BalancesUpToDate, public testing::WithParamInterface<Change> {};

// The entry numbered 1 as another table on the file sees it, to change it.
void changeFirstEntry(TTable& table, const QString& folder)
{
    table.SetDatabaseName(folder);
    table.SetTableName(kMovtosFile);
    table.Open();
    table.First();
    table.Edit();
    table.FieldByName(QStringLiteral("VrEntrada"))->SetAsFloat(20);
    table.Post();
}

const Change kChanges[] = {
    {"an amount changed through the data module",
     [](const QString&) {
         TTable* table = FTabelas->LancamentoTbl;
         table->SetIndexName(QStringLiteral("Nancto"));
         table->First();
         table->Edit();
         FTabelas->LancamentoTblVrEntrada->SetAsFloat(20);
         table->Post();
     },
     {"2:70,00", "1:90,00", "3:85,00"}},
    {"an amount typed and not yet saved",
     [](const QString&) {
         TTable* table = FTabelas->LancamentoTbl;
         table->SetIndexName(QStringLiteral("Nancto"));
         table->First();
         table->Edit();
         FTabelas->LancamentoTblVrEntrada->SetAsFloat(20);
     },
     {"2:70,00", "1:90,00", "3:85,00"}},
    {"an amount changed through another table",
     [](const QString& folder) {
         TTable other;
         changeFirstEntry(other, folder);
     },
     {"2:70,00", "1:90,00", "3:85,00"}},
    {"an entry added by another program, dated before all others",
     [](const QString& folder) {
         CommitPendingWrites();
         const auto file = TableFile::open(folder + QStringLiteral("/") + kMovtosFile, {FixtureTablePassword()});
         Record row{QVariant(), QDate(2001, 4, 30), QStringLiteral("z"), QString(), 0.0, 50.0, QVariant()};
         file->insertRow(row);
         file->commit();
     },
     {"4:-50,00", "2:20,00", "1:30,00", "3:25,00"}},
};

TEST_P(ChangesSince, AreCountedByTheNextBringingUpToDate)
{
    ASSERT_EQ(balances(), (QStringList{"2:70,00", "1:80,00", "3:75,00"})) << "before the change";
    GetParam().make(dir.path());
    BringBalancesUpToDate(FTabelas->LancamentoTbl);
    EXPECT_EQ(balances(), GetParam().balances);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesSince, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Nothing changed since: the table is left unfiltered, in date order, on
// its last entry past the end, as after a recomputation; nothing written.
TEST_F(BalancesUpToDate, NothingChangedLeavesTheTableAsARecomputationDoes)
{
    TTable* table = FTabelas->LancamentoTbl;
    table->SetIndexName(QStringLiteral("Hstorico"));
    table->SetFilter(QStringLiteral("Data >= '03/05/2001'"));
    table->SetFiltered(true);
    table->First();
    const quint64 writes = table->File()->writeCount();
    BringBalancesUpToDate(table);
    EXPECT_EQ(table->File()->writeCount(), writes);
    EXPECT_FALSE(table->Filtered());
    EXPECT_EQ(table->Filter(), QString());
    EXPECT_EQ(table->IndexName(), "MovData");
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(FTabelas->LancamentoTblNlancto->AsString(), "3");
}

// Progress runs from 0 to the number of entries.
TEST_F(BalancesUpToDate, ProgressGoesFromNoneToEveryEntry)
{
    addEntry(QDate(2001, 5, 4), QStringLiteral("d"), 1);
    std::vector<std::pair<int, int>> told;
    BringBalancesUpToDate(FTabelas->LancamentoTbl,
                          [&](int position, int count) { told.emplace_back(position, count); });
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told.front(), std::make_pair(0, 4));
    EXPECT_EQ(told.back(), std::make_pair(4, 4));
}

} // namespace
