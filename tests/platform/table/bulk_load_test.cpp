// A bulk load builds the indexes after its rows: the file ends with the same
// indexes and orders as one filled row by row; a load that never ends leaves
// the file as it was, indexes included, however many rows it wrote.

#include "table_fixture.h"

#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

namespace {

class BulkLoadTest : public EachStorage {
protected:
    void load(bool finish)
    {
        const std::shared_ptr<TableFile> file = TableFile::open(path, {kTestPassword});
        file->beginBulkLoad();
        for (const auto& [date, history] :
             {std::pair{"03/01/2001", "Banco"}, std::pair{"01/01/2001", "água"}, std::pair{"02/01/2001", "Aluguel"}}) {
            Record row{QVariant(),
                       QDate::fromString(date, "dd/MM/yyyy"),
                       QString::fromUtf8(history),
                       QVariant(),
                       1.0,
                       QVariant(),
                       QVariant()};
            file->insertRow(row);
        }
        if (finish)
            file->endBulkLoad();
    }
};

TEST_P(BulkLoadTest, TheIndexesAreBuiltAfterTheRows)
{
    load(true);
    EXPECT_EQ(TableFile::open(path, {kTestPassword})->integrityProblems(), QStringList());
    const auto table = openEntries("MovData");
    EXPECT_EQ(histories(*table), (QStringList{"água", "Aluguel", "Banco"}));
    table->SetIndexName("Hstorico");
    EXPECT_EQ(histories(*table), (QStringList{"água", "Aluguel", "Banco"}));
    table->FindNearest("b");
    EXPECT_EQ(table->FieldByName("Historico")->AsString(), "Banco");
    table->SetFilter("Data >= '02/01/2001' and Data <= '03/01/2001'");
    table->SetFiltered(true);
    EXPECT_EQ(table->RecordCount(), 2);
}

TEST_P(BulkLoadTest, ALoadThatNeverEndsKeepsNothing)
{
    {
        const auto table = openEntries("MovData");
        addEntry(*table, "05/01/2001", "antes");
        table->Close();
    }
    ReleaseIdleTableFiles();
    load(false);
    EXPECT_EQ(TableFile::open(path, {kTestPassword})->integrityProblems(), QStringList());
    const auto table = openEntries("MovData");
    EXPECT_EQ(histories(*table), QStringList{"antes"});
    table->SetFilter("Data >= '01/01/2001'");
    table->SetFiltered(true);
    EXPECT_EQ(table->RecordCount(), 1);
}

// More writes than one batch holds, the last of them a pass over one field:
// the load still keeps nothing until it ends.
TEST_P(BulkLoadTest, ALargePassOverAFieldInsideALoadCommitsNothing)
{
    constexpr int kRows = 20000;
    {
        const std::shared_ptr<TableFile> file = TableFile::open(path, {kTestPassword});
        file->beginBulkLoad();
        std::vector<TableFile::FieldWrite> writes;
        for (int i = 0; i < kRows; ++i) {
            Record row{QVariant(), QDate(2001, 1, 1), QStringLiteral("linha"), QVariant(), 1.0, QVariant(), QVariant()};
            writes.push_back({file->insertRow(row), 2.0});
        }
        file->updateField(file->schema().fieldIndex(QStringLiteral("VrSaldo")), writes, 0, {});
    }
    const std::shared_ptr<TableFile> file = TableFile::open(path, {kTestPassword});
    EXPECT_EQ(file->rowCount(), 0);
    EXPECT_EQ(file->integrityProblems(), QStringList());
}

} // namespace

LC_ON_EACH_STORAGE(BulkLoadTest);
