// Balances brought up to date before they are read: a change made since
// they were last worked out is always counted, whether it came through the
// data module, another table on the file, another program, an import or an
// estorno; where nothing changed, the table is left as a recomputation
// leaves it. The mark that they are current lives in the file: it outlasts
// the session, and a file without it (from before) is worked out again.

#include "balances/balances_up_to_date.h"

#include "ledger_fixture.h"
#include "message_box_script.h"
#include "data/table_layouts.h"
#include "ledger/balances_stamp.h"
#include "periods/reversal.h"
#include "platform/forms/application.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/extra_tables.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/money.h"
#include "statements/import_statement.h"
#include "statements/statement.h"
#include "statements/statement_origins.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

class BalancesUpToDate : public LedgerFixture {
protected:
    void SetUp() override
    {
        DeclareStatementTables(); // as the program does at start
        LedgerFixture::SetUp();
        addEntry(QDate(2001, 5, 2), QStringLiteral("b"), 10);      // 1
        addEntry(QDate(2001, 5, 1), QStringLiteral("a"), 100, 30); // 2, first by date
        addEntry(QDate(2001, 5, 3), QStringLiteral("c"), 0, 5);    // 3
        BringBalancesUpToDate(FTabelas->LancamentoTbl);
    }

    // The program closed and started again on the same folder.
    static void restart()
    {
        delete FTabelas;
        ReleaseIdleTableFiles();
        Application->CreateForm(FTabelas);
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
    {"an entry deleted through the data module",
     [](const QString&) {
         LedgerFixture::goToEntry(2);
         MessageBoxScript boxes; // the data module asks before it deletes
         boxes.Expect(QStringLiteral("Confirma a exclusão deste Lançamento?"),
                      QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDYES);
         FTabelas->LancamentoTbl->Delete();
     },
     {"1:10,00", "3:5,00"}},
    {"an estorno",
     [](const QString&) { ReverseEntry(*FTabelas->LancamentoTbl, 2, QStringLiteral("valor errado")); },
     {"2:70,00", "1:80,00", "3:75,00", "4:5,00"}},
    {"a statement imported",
     [](const QString&) {
         Statement statement;
         statement.path = QStringLiteral("extrato.ofx");
         StatementLine line;
         line.date = QDate(2001, 5, 1);
         line.amount = Money::FromCents(-1000);
         line.bankId = QStringLiteral("1");
         line.identityText = QStringLiteral("tarifa");
         line.history = QStringLiteral("Tarifa");
         statement.lines.push_back(line);
         ImportStatementLines(FTabelas->LancamentoTbl, statement);
     },
     {"2:70,00", "4:60,00", "1:70,00", "3:65,00"}},
    {"an amount changed by another program while this one was closed",
     [](const QString& folder) {
         delete FTabelas;
         ReleaseIdleTableFiles();
         {
             TTable other;
             changeFirstEntry(other, folder);
         }
         ReleaseIdleTableFiles();
         Application->CreateForm(FTabelas);
     },
     {"2:70,00", "1:90,00", "3:85,00"}},
};

TEST_P(ChangesSince, AreCountedByTheNextBringingUpToDate)
{
    ASSERT_EQ(balances(), (QStringList{"2:70,00", "1:80,00", "3:75,00"})) << "before the change";
    ASSERT_TRUE(BalancesStamped(*FTabelas->LancamentoTbl));
    GetParam().make(dir.path());
    BringBalancesUpToDate(FTabelas->LancamentoTbl);
    EXPECT_EQ(balances(), GetParam().balances);
    EXPECT_TRUE(BalancesStamped(*FTabelas->LancamentoTbl));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesSince, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) {
                             return "case" + std::to_string(info.index);
                         });

// After a change that the record of changes places on a day, only the
// entries from that day on are worked out again, the running value going
// on from the stored balance before them: a balance of an earlier day made
// wrong beside the engine stays as it was, the later ones come out right,
// and the count told is that of the entries worked out. In the next
// session too. A change that cannot be placed (an undated entry, which
// comes first) works out every balance.
struct DayChange {
    const char* how;
    std::function<void(const QString& folder)> make;
    QStringList balances; // by date, after the change is brought up to date
    int worked;           // entries told by the bringing up to date; -1: the change brings them up to date itself
};

void PrintTo(const DayChange& change, std::ostream* out)
{
    *out << change.how;
}

class ChangesFromADay : public BalancesUpToDate, public testing::WithParamInterface<DayChange> {};

void editEntry(qint64 number, const std::function<void()>& change)
{
    LedgerFixture::goToEntry(number);
    FTabelas->LancamentoTbl->Edit();
    change();
    FTabelas->LancamentoTbl->Post();
}

const DayChange kDayChanges[] = {
    {"an amount changed through the data module",
     [](const QString&) { editEntry(4, [] { FTabelas->LancamentoTblVrEntrada->SetAsFloat(11); }); },
     {"2:0,00", "1:80,00", "3:75,00", "4:86,00", "5:88,00"},
     2},
    {"an entry moved to an earlier day",
     [](const QString&) { editEntry(5, [] { FTabelas->LancamentoTblData->SetAsDateTime(QDate(2001, 5, 3)); }); },
     {"2:0,00", "1:80,00", "3:75,00", "5:77,00", "4:78,00"},
     3},
    {"an entry deleted through the data module",
     [](const QString&) {
         LedgerFixture::goToEntry(3);
         MessageBoxScript boxes;
         boxes.Expect(QStringLiteral("Confirma a exclusão deste Lançamento?"),
                      QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION, IDYES);
         FTabelas->LancamentoTbl->Delete();
     },
     {"2:0,00", "1:80,00", "4:81,00", "5:83,00"},
     2},
    {"an entry added in the middle by another program",
     [](const QString& folder) {
         CommitPendingWrites();
         const auto file = TableFile::open(folder + QStringLiteral("/") + kMovtosFile, {FixtureTablePassword()});
         Record row{QVariant(), QDate(2001, 5, 3), QStringLiteral("z"), QString(), 0.0, 50.0, QVariant()};
         file->insertRow(row);
         file->commit();
     },
     {"2:0,00", "1:80,00", "3:75,00", "6:25,00", "4:26,00", "5:28,00"},
     4},
    {"a statement imported",
     [](const QString&) {
         Statement statement;
         statement.path = QStringLiteral("extrato.ofx");
         StatementLine line;
         line.date = QDate(2001, 5, 4);
         line.amount = Money::FromCents(-1000);
         line.bankId = QStringLiteral("1");
         line.identityText = QStringLiteral("tarifa");
         line.history = QStringLiteral("Tarifa");
         statement.lines.push_back(line);
         ImportStatementLines(FTabelas->LancamentoTbl, statement);
     },
     {"2:0,00", "1:80,00", "3:75,00", "4:76,00", "6:66,00", "5:68,00"},
     -1},
    {"an amount changed by another program while this one was closed",
     [](const QString& folder) {
         delete FTabelas;
         ReleaseIdleTableFiles();
         {
             TTable other;
             other.SetDatabaseName(folder);
             other.SetTableName(kMovtosFile);
             other.Open();
             other.Last();
             other.Prior(); // entry 4, by number
             other.Edit();
             other.FieldByName(QStringLiteral("VrEntrada"))->SetAsFloat(11);
             other.Post();
         }
         ReleaseIdleTableFiles();
         Application->CreateForm(FTabelas);
     },
     {"2:0,00", "1:80,00", "3:75,00", "4:86,00", "5:88,00"},
     2},
    {"an undated entry added",
     [](const QString&) {
         FTabelas->LancamentoTbl->Append();
         FTabelas->LancamentoTblHistorico->SetAsString(QStringLiteral("sem data"));
         FTabelas->LancamentoTblVrEntrada->SetAsFloat(1);
         FTabelas->LancamentoTbl->Post();
     },
     {"6:1,00", "2:71,00", "1:81,00", "3:76,00", "4:77,00", "5:79,00"},
     6},
};

TEST_P(ChangesFromADay, WorkOutOnlyTheBalancesFromThatDay)
{
    addEntry(QDate(2001, 5, 4), QStringLiteral("d"), 1); // 4
    addEntry(QDate(2001, 5, 5), QStringLiteral("e"), 2); // 5
    BringBalancesUpToDate(FTabelas->LancamentoTbl);
    ASSERT_EQ(balances(), (QStringList{"2:70,00", "1:80,00", "3:75,00", "4:76,00", "5:78,00"})) << "before";
    addTrigger(kMovtosFile, "UPDATE data SET VrSaldo = 0 WHERE Nlancto = 2;"); // beside the engine
    GetParam().make(dir.path());
    std::vector<std::pair<int, int>> told;
    BringBalancesUpToDate(FTabelas->LancamentoTbl,
                          [&](int position, int count) { told.emplace_back(position, count); });
    EXPECT_EQ(balances(), GetParam().balances);
    if (GetParam().worked < 0) {
        EXPECT_TRUE(told.empty());
    } else {
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), std::make_pair(0, GetParam().worked));
        EXPECT_EQ(told.back(), std::make_pair(GetParam().worked, GetParam().worked));
    }
    EXPECT_TRUE(BalancesStamped(*FTabelas->LancamentoTbl));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesFromADay, testing::ValuesIn(kDayChanges),
                         [](const testing::TestParamInfo<DayChange>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Nothing changed since: the table is left unfiltered, in date order, on
// its first entry (a recomputation leaves it past the last one); nothing
// written.
TEST_F(BalancesUpToDate, NothingChangedLeavesTheTableUnfilteredInDateOrder)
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
    EXPECT_TRUE(table->Bof());
    EXPECT_EQ(FTabelas->LancamentoTblNlancto->AsString(), "2");
}

// The mark outlasts the session: the next one trusts the stored balances
// and writes nothing.
TEST_F(BalancesUpToDate, CurrentBalancesAreTrustedAfterARestart)
{
    restart();
    TTable* table = FTabelas->LancamentoTbl;
    ASSERT_TRUE(BalancesStamped(*table));
    const quint64 writes = table->File()->writeCount();
    BringBalancesUpToDate(table);
    EXPECT_EQ(table->File()->writeCount(), writes);
    EXPECT_EQ(balances(), (QStringList{"2:70,00", "1:80,00", "3:75,00"}));
}

// A file from before the mark, whose stored balances are stale: it opens,
// gains the mark's table without the mark, and its balances are worked out
// again; an unchanged file written again by the rule is marked too.
TEST_F(BalancesUpToDate, AFileWithoutTheMarkIsWorkedOutAgain)
{
    delete FTabelas;
    ReleaseIdleTableFiles();
    addTrigger(kMovtosFile, "DROP TABLE lc_balances_current; UPDATE data SET VrSaldo = NULL;");
    Application->CreateForm(FTabelas);
    TTable* table = FTabelas->LancamentoTbl;
    EXPECT_FALSE(BalancesStamped(*table));
    BringBalancesUpToDate(table);
    EXPECT_EQ(balances(), (QStringList{"2:70,00", "1:80,00", "3:75,00"}));
    EXPECT_TRUE(BalancesStamped(*table));
}

// The mark and the balances reach the file together: a write of the
// balances that fails leaves the file unmarked, as it was.
TEST_F(BalancesUpToDate, AFailedWriteOfTheBalancesLeavesNoMark)
{
    addEntry(QDate(2001, 5, 4), QStringLiteral("d"), 1);
    addTrigger(kMovtosFile, "CREATE TRIGGER no_balance BEFORE UPDATE OF VrSaldo ON data "
                            "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END;");
    EXPECT_ANY_THROW(BringBalancesUpToDate(FTabelas->LancamentoTbl));
    EXPECT_FALSE(BalancesStamped(*FTabelas->LancamentoTbl));
}

// Many entries are read and written a part at a time, a part ending with a
// whole day: days cut by a part's end, a day of more entries than a part
// holds, undated entries first. Every balance is the sum of the amounts up
// to its entry in date order, as the file itself adds them up.
TEST_F(BalancesUpToDate, ManyEntriesComeOutAsOneRunningSum)
{
    delete FTabelas;
    ReleaseIdleTableFiles();
    // 150,000 entries more written by SQL alone: 10,000 over a hundred days,
    // a day of 60,000, then seven a day, and a few undated ones.
    addTrigger(kMovtosFile, "WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < 150003) "
                            "INSERT INTO data(Nlancto, Data, VrEntrada, VrSaida) "
                            "SELECT i, CASE WHEN i % 9973 = 0 THEN NULL WHEN i <= 10003 THEN 2451940 + i / 100 "
                            "WHEN i <= 70003 THEN 2452100 ELSE 2452101 + (i - 70004) / 7 END, "
                            "i % 7, (i % 5) * 2 FROM n;"
                            // Written beside the engine: nothing else takes the mark away.
                            "DELETE FROM lc_balances_current;");
    Application->CreateForm(FTabelas);
    TTable* table = FTabelas->LancamentoTbl;
    std::vector<std::pair<int, int>> told;
    BringBalancesUpToDate(table, [&](int position, int count) { told.emplace_back(position, count); });
    ExtraTables file(*table);
    ExtraQuery rows = file.Query("SELECT VrEntrada, VrSaida, VrSaldo FROM data ORDER BY Data, Nlancto, rowid");
    qint64 running = 0, entries = 0, wrong = 0;
    while (rows.Next()) {
        running += rows.Int(0) - rows.Int(1);
        wrong += rows.IsNull(2) || rows.Double(2) != double(running);
        ++entries;
    }
    EXPECT_EQ(entries, 150003);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(told.front(), std::make_pair(0, 150003));
    EXPECT_EQ(told.back(), std::make_pair(150003, 150003));
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
}

// Progress runs from 0 to the number of entries (an entry dated before all
// the others: every one is worked out again).
TEST_F(BalancesUpToDate, ProgressGoesFromNoneToEveryEntry)
{
    addEntry(QDate(2001, 4, 30), QStringLiteral("d"), 1);
    std::vector<std::pair<int, int>> told;
    BringBalancesUpToDate(FTabelas->LancamentoTbl,
                          [&](int position, int count) { told.emplace_back(position, count); });
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told.front(), std::make_pair(0, 4));
    EXPECT_EQ(told.back(), std::make_pair(4, 4));
}

} // namespace
