// The program's automatic backups: one a day, the last seven kept.

#include "data/daily_backups.h"
#include "data/table_layouts.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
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

} // namespace
