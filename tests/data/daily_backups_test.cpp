// The program's automatic backups: one a day, the last seven kept; a day
// whose backup is refused keeps all the earlier ones; one killed midway
// leaves nothing that the next one keeps.

#include "data/daily_backups.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs KeepDailyBackup over new, empty tables with dates passed in, so nine days go by without the
// clock, and checks the path it returns and the files it leaves.
const QString kKey = QStringLiteral("chave de teste");

TEST(DailyBackups, OneADayAndTheOldestGoPastTheLimit)
{
    QTemporaryDir folder;
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(folder.filePath(layout.fileName), layout.schema, kKey);
    const QDate first(2024, 3, 1);
    const QDir backups(folder.filePath(QStringLiteral("backups")));

    EXPECT_EQ(KeepDailyBackup(folder.path(), {kKey}, first), backups.filePath("livrocaixa-2024-03-01.tar"));
    EXPECT_EQ(KeepDailyBackup(folder.path(), {kKey}, first), QString()); // the same day again: nothing new
    // With the first call this makes nine backups, 1 to 9 March. Seven stay, so the expected list
    // starts at first + 2, 3 March.
    for (int day = 1; day < 9; ++day)
        KeepDailyBackup(folder.path(), {kKey}, first.addDays(day));
    ReleaseIdleTableFiles();

    QStringList expected;
    for (int day = 2; day < 9; ++day)
        expected << QStringLiteral("livrocaixa-%1.tar").arg(first.addDays(day).toString(QStringLiteral("yyyy-MM-dd")));
    // Sorting by name is sorting by date, because the names carry yyyy-MM-dd.
    EXPECT_EQ(backups.entryList(QDir::Files, QDir::Name), expected);
}

TEST(DailyBackups, ADamagedTableIsRefusedAndTheEarlierArchivesStay)
{
    QTemporaryDir folder;
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(folder.filePath(layout.fileName), layout.schema, kKey);
    const QDate first(2024, 3, 1);
    for (int day = 0; day < kDailyBackupsKept; ++day)
        KeepDailyBackup(folder.path(), {kKey}, first.addDays(day));
    ReleaseIdleTableFiles();
    const QDir backups(folder.filePath(QStringLiteral("backups")));
    const QStringList before = backups.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_EQ(before.size(), kDailyBackupsKept);

    // The last page of the entries overwritten: a whole file, pages that do not hold together.
    QFile entries(folder.filePath(kMovtosFile));
    ASSERT_TRUE(entries.open(QIODevice::ReadWrite));
    ASSERT_TRUE(entries.seek(entries.size() - 4096));
    entries.write(QByteArray(4096, '\x5a'));
    entries.close();

    try {
        KeepDailyBackup(folder.path(), {kKey}, first.addDays(kDailyBackupsKept));
        ADD_FAILURE() << "a backup of a damaged table was written";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(
            QStringLiteral("a tabela Movtos.DB de %1 está danificada").arg(QDir::toNativeSeparators(folder.path()))))
            << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("As cópias dos dias anteriores continuam em %1.")
                                             .arg(QDir::toNativeSeparators(backups.path()))))
            << e.Message().toStdString();
    }
    // No archive for the day, none of the earlier ones removed to make room, no scratch left.
    EXPECT_EQ(backups.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), before);
}

TEST(DailyBackups, ADailyBackupKilledMidwayLeavesNothingThatTheNextOneKeeps)
{
    if (QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "needs strace to kill the backup midway";
    QTemporaryDir folder;
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(folder.filePath(layout.fileName), layout.schema, kKey);
    ReleaseIdleTableFiles();
    QDir backups(folder.filePath(QStringLiteral("backups")));
    // The tables opened to be read, the archive's writes, its sync, its rename into place.
    const struct {
        const char* call;
        int when;
    } kills[] = {{"pwrite64", 1},  {"pwrite64", 10}, {"write", 2}, {"write", 4},
                 {"fdatasync", 2}, {"linkat", 1},    {"rename", 1}};
    for (const auto& kill : kills) {
        SCOPED_TRACE(std::string(kill.call) + " " + std::to_string(kill.when));
        backups.removeRecursively();
        QProcess run;
        run.start(QStringLiteral("strace"),
                  {"-f", "-qq", "-o", "/dev/null", "-e",
                   QStringLiteral("inject=%1:signal=KILL:when=%2").arg(kill.call).arg(kill.when),
                   QStringLiteral(LC_DAILY_BACKUP_RUN), folder.path(), kKey, "2024-03-14"});
        ASSERT_TRUE(run.waitForFinished(60000));
        EXPECT_NE(run.exitCode(), 0); // killed
        // Whatever the kill left, the next day's backup leaves only whole archives.
        KeepDailyBackup(folder.path(), {kKey}, QDate(2024, 3, 15));
        ReleaseIdleTableFiles();
        QStringList left =
            backups.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        left.removeAll(QStringLiteral("livrocaixa-2024-03-14.tar")); // put in place before the kill
        EXPECT_EQ(left, QStringList{QStringLiteral("livrocaixa-2024-03-15.tar")});
    }
}

} // namespace
