// A copy of a table file's stored pages taken while another program adds
// rows and merges its log into the file: the copy holds exactly the rows
// its own read counted, and the other program's rows stay in the file.

#include "table_fixture.h"

#include "platform/table/backup_table_file.h"
#include "platform/table/exclusive_folders.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_files.h"

#include <QFile>
#include <QProcess>

namespace {

class StoredImageTest : public TableFixture {
protected:
    // Runs SQL on the file with the sqlcipher shell, under the table key:
    // another program, with locks of its own.
    void otherProgram(const QByteArray& sql) const
    {
        QProcess shell;
        shell.start(QStringLiteral("sqlcipher"), {path});
        shell.write("PRAGMA key = '" + kTestPassword.toUtf8() + "';\nPRAGMA cipher_page_size = 4096;\n" + sql + "\n");
        shell.closeWriteChannel();
        ASSERT_TRUE(shell.waitForFinished(60000));
        ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().constData();
    }
};

TEST_F(StoredImageTest, ACopyTakenWhileAnotherProgramMergesItsLogHoldsTheRowsItCounted)
{
    {
        auto table = openEntries();
        for (int i = 0; i < 20; ++i)
            addEntry(*table, "01/03/2001", QStringLiteral("Venda %1").arg(i), 10);
        table->Close();
    }
    ReleaseIdleTableFiles(); // the log merged and gone: the copy's read begins on the file alone

    const QString copy = dir.filePath(QStringLiteral("copia.DB"));
    qint64 counted = 0;
    {
        const StoredTableImage image(path, {kTestPassword});
        counted = image.Rows();
        // Each of these commits and the merge after them comes while the copy's read is open.
        for (int round = 0; round < 3; ++round)
            otherProgram("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                         "INSERT INTO data(Data, Historico) SELECT 730000, 'de fora ' || i FROM n;"
                         "PRAGMA wal_checkpoint;");
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        image.Read([&](const char* data, qint64 size) { out.write(data, size); });
    }
    EXPECT_EQ(counted, 20);
    EXPECT_EQ(CountTableRows(copy, {kTestPassword}), counted);
    const TableFileCheck copied =
        CheckTableFile(copy, {kTestPassword}, TableFileReading::Untouched, TableFileDepth::Full);
    EXPECT_EQ(copied.damage, QStringList());
    EXPECT_EQ(CountTableRows(path, {kTestPassword}), counted + 900);
}

// In a folder whose tables open exclusively, the log's index lives in this
// program's memory, not beside the file: the copy reads it there, while a
// connection of this program still holds unmerged frames.
TEST_F(StoredImageTest, AnExclusiveFolderIsCopiedFromTheLogIndexInMemory)
{
    OpenTablesExclusivelyIn(dir.path());
    const auto writer = TableFile::open(path, {kTestPassword});
    for (int i = 0; i < 30; ++i) {
        Record row{QVariant(), QDate(2001, 3, 1), QStringLiteral("Venda %1").arg(i), QString(), 10.0, 0.0, 0.0};
        writer->insertRow(row);
        writer->commit();
    }
    ASSERT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
    const QString copy = dir.filePath(QStringLiteral("copia.DB"));
    {
        const StoredTableImage image(path, {kTestPassword});
        EXPECT_EQ(image.Rows(), 30);
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        image.Read([&](const char* data, qint64 size) { out.write(data, size); });
    }
    EXPECT_EQ(CountTableRows(copy, {kTestPassword}), 30);
}

} // namespace
