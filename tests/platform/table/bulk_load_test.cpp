// A bulk load builds the indexes after its rows: the file ends with the same
// indexes and orders as one filled row by row; a load that never ends leaves
// the file as it was, indexes included.

#include "table_fixture.h"

#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

namespace {

class BulkLoadTest : public TableFixture {
protected:
    void load(bool finish) {
        const std::shared_ptr<TableFile> file = TableFile::open(path, {kTestPassword});
        file->beginBulkLoad();
        for (const auto& [date, history] : {std::pair{"03/01/2001", "Banco"}, std::pair{"01/01/2001", "água"},
                                            std::pair{"02/01/2001", "Aluguel"}}) {
            Record row{QVariant(), QDate::fromString(date, "dd/MM/yyyy"), QString::fromUtf8(history), QVariant(),
                       1.0, QVariant(), QVariant()};
            file->insertRow(row);
        }
        if (finish)
            file->endBulkLoad();
    }
};

TEST_F(BulkLoadTest, TheIndexesAreBuiltAfterTheRows) {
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

TEST_F(BulkLoadTest, ALoadThatNeverEndsKeepsNothing) {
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

} // namespace
