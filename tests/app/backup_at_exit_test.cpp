// The backup made when the program ends: written into the folder's
// backups/ once the windows are gone, on a worker while the interface
// thread goes on handling events; a quit signal abandons it, leaving the
// last good archive and nothing else; a failure shown, never silent.

#include "message_box_script.h"

#include "app/backup_at_exit.h"
#include "data/daily_backups.h"
#include "data/table_layouts.h"
#include "platform/forms/clock.h"
#include "platform/forms/message_box.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <csignal>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

const QString kKey = QStringLiteral("chave de teste");

class BackupAtExit : public testing::Test {
protected:
    void SetUp() override
    {
        for (const TableLayout& layout : InstallationLayouts())
            TableFile::create(folder.filePath(layout.fileName), layout.schema, kKey);
        Session.AddPassword(kKey);
    }
    QTemporaryDir folder;
};

TEST_F(BackupAtExit, WritesTodaysArchive)
{
    BackUpAtExit(folder.path());
    EXPECT_EQ(QDir(folder.filePath("backups")).entryList(QDir::Files),
              QStringList{QStringLiteral("livrocaixa-2001-05-15.tar")}); // the tests' pinned day
}

TEST_F(BackupAtExit, TheWindowsGoAtOnceAndEventsAreHandledWhileTheCopyIsMade)
{
    QWidget window;
    window.show();
    // The first event the interface thread handles once the backup began:
    // the copy's first key is still being derived on the worker then.
    bool goneBeforeTheArchive = false;
    QTimer::singleShot(0, [&] {
        goneBeforeTheArchive =
            !window.isVisible() && !QFileInfo::exists(folder.filePath("backups/livrocaixa-2001-05-15.tar"));
    });
    BackUpAtExit(folder.path());
    EXPECT_TRUE(goneBeforeTheArchive);
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("backups/livrocaixa-2001-05-15.tar")));
}

TEST_F(BackupAtExit, AQuitSignalWhileItRunsLeavesTheLastGoodArchiveAndNothingElse)
{
    const QDir backups(folder.filePath("backups"));
    const auto names = [&] {
        return backups.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    ASSERT_FALSE(KeepDailyBackup(folder.path(), {kKey}, Clock::Today().addDays(-1)).isEmpty());
    const QStringList before = names();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        BackUpAtExit(folder.path()); // nothing to tell: the session is ending
        EXPECT_EQ(names(), before);
    }
    // The signals are the program's own again, and the next end makes the day's copy.
    BackUpAtExit(folder.path());
    EXPECT_TRUE(QFileInfo::exists(backups.filePath("livrocaixa-2001-05-15.tar")));
}

// The same once the archive is being written: the signal comes while the
// copy of a larger entries file is halfway into the archive's scratch file.
TEST_F(BackupAtExit, AQuitSignalWhileTheArchiveIsWrittenLeavesTheLastGoodArchiveAndNothingElse)
{
    {
        const auto entries = TableFile::open(folder.filePath(kMovtosFile), {kKey});
        for (int i = 0; i < 150000; ++i) {
            Record row{QVariant(),
                       QDate(2001, 1, 1).addDays(i % 3650),
                       QStringLiteral("Venda de mercadorias no balcão, nota fiscal %1").arg(i),
                       QStringLiteral("NF"),
                       10.0,
                       0.0,
                       0.0};
            entries->insertRow(row);
        }
        entries->commit();
    }
    ReleaseIdleTableFiles();
    const QDir backups(folder.filePath("backups"));
    const auto names = [&] {
        return backups.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    ASSERT_FALSE(KeepDailyBackup(folder.path(), {kKey}, Clock::Today().addDays(-1)).isEmpty());
    const QStringList before = names();
    bool halfway = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The archive is written into an unnamed file of the scratch
        // folder, named only once whole: found among this process's open
        // files, by the folder its link names.
        for (const QFileInfo& open : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System)) {
            const QString target = open.symLinkTarget();
            struct stat st {};
            if (!halfway && target.startsWith(backups.filePath(".copia-livrocaixa-"))
                && ::stat(QFile::encodeName(open.filePath()).constData(), &st) == 0 && st.st_size > 0) {
                halfway = true;
                watch.stop();
                std::raise(SIGTERM);
            }
        }
    });
    watch.start(0);
    BackUpAtExit(folder.path());
    watch.stop();
    ASSERT_TRUE(halfway) << "the signal must come while the archive is written";
    EXPECT_EQ(names(), before);
}

TEST_F(BackupAtExit, FailureIsShown)
{
    QFile blocker(folder.filePath("backups")); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MessageBoxScript boxes;
    boxes.Expect(QStringLiteral("A cópia de segurança automática não foi feita: não foi possível criar a pasta %1.")
                     .arg(QDir::toNativeSeparators(folder.filePath("backups"))),
                 QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONWARNING);
    BackUpAtExit(folder.path());
    boxes.Verify();
}

} // namespace
