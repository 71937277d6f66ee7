// Readers of several tables at one moment: on a server, a reader that joins
// another's read sees the tables as they were when the first began, rows
// committed in between left out, as a backup of a company's four tables
// needs; a folder's files share no moment, each reader seeing its own.

#include "platform/server/server_address.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_files.h"
#include "table_fixture.h"

#include <QDir>

namespace {

class SharedReadTest : public EachStorage {
protected:
    void TearDown() override { ReleaseIdleTableFiles(); }
    QString otherTable() const
    {
        const QString name = QStringLiteral("Outra.DB");
        return GetParam() == TableStorage::Server ? ServerTablePath(ParseServerAddress(place), name)
                                                  : QDir(dir.path()).filePath(name);
    }
};

TEST_P(SharedReadTest, AReaderJoiningAnotherSeesTheTablesAsTheyWereWhenTheFirstBegan)
{
    CreateTableFile(otherTable(), EntriesSchema(), kTestPassword);
    const std::shared_ptr<TableFile> first = TableFile::openReader(path, {kTestPassword});
    const QByteArray moment = first->beginSharedRead({});
    EXPECT_EQ(moment.isEmpty(), GetParam() == TableStorage::File);

    {
        const std::shared_ptr<TableFile> writer = TableFile::open(otherTable(), {kTestPassword});
        Record row{QVariant(), QDate(2025, 3, 1), QStringLiteral("Depois do começo da leitura"), QString(), 1.0,
                   QVariant(), QVariant()};
        writer->insertRow(row);
        writer->commitNow();
    }

    const std::shared_ptr<TableFile> second = TableFile::openReader(otherTable(), {kTestPassword});
    EXPECT_EQ(second->beginSharedRead(moment), moment);
    EXPECT_EQ(second->rowCount(), GetParam() == TableStorage::Server ? 0 : 1);
    EXPECT_EQ(CountTableRows(otherTable(), {kTestPassword}), 1);
}

LC_ON_EACH_STORAGE(SharedReadTest);

} // namespace
