// Backup and restore of an installation of 1,000,000 entries (and of the
// 10,000,000-entry tier's, support/ten_million.h, when it is named), against
// their floor: the same table files put into a tar archive and hashed with the
// system's own tools (tar, sha256sum), files already in the page cache for
// both. The backup is the admin command's (the archive with its manifest);
// the restore is the admin command's: the archive checked and extracted,
// the restore put on record in the entries, the tables switched in. And the
// program's end with its daily backup to make: from the end asked (the exit
// dialog's "Confirma") to its windows gone, and the longest the interface
// thread goes without handling an event while the backup is made. At ten
// million entries each figure is followed by how it grew from one million.

#include "app/backup_at_exit.h"
#include "support/budget.h"
#include "support/million_entries.h"
#include "support/ten_million.h"
#include "data/folder_switch.h"
#include "data/installation_backup.h"
#include "data/table_layouts.h"
#include "ledger/change_context.h"
#include "ledger/ledger_tables.h"
#include "platform/forms/application.h"
#include "platform/table/session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// That of the 10,000,000-entry tier too, so that one password opens both.
const QString kPassword = TenMillionPassword();
// The archive may take this many times its floor.
constexpr double kFloorShare = 1.5;

double seconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

// Runs a command of the system; false when it fails.
bool run(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Times the work, after the writes that still wait for the disk (the copies
// made just before, each as large as the installation) are written: a
// figure never pays for the writing back of another's files.
template <typename Work>
double timed(Work&& work)
{
    sync();
    QElapsedTimer clock;
    clock.start();
    work();
    return seconds(clock);
}

QStringList tableNames()
{
    QStringList names;
    for (const TableLayout& layout : InstallationLayouts())
        names << layout.fileName;
    return names;
}

// tar of the four tables into `archive`, then sha256sum of the archive.
double backupFloor(const QString& folder, const QString& archive)
{
    QFile::remove(archive);
    return timed([&] {
        if (!run(QStringLiteral("tar"), QStringList{QStringLiteral("-cf"), archive} + tableNames(), folder)
            || !run(QStringLiteral("sha256sum"), {archive}, folder))
            std::fprintf(stderr, "bench_backup: tar or sha256sum failed\n");
    });
}

// tar extracting the archive into an empty folder, then sha256sum of the files extracted.
double restoreFloor(const QString& archive, const QString& into)
{
    QDir(into).removeRecursively();
    QDir().mkpath(into);
    return timed([&] {
        if (!run(QStringLiteral("tar"), {QStringLiteral("-xf"), archive}, into)
            || !run(QStringLiteral("sha256sum"), tableNames(), into))
            std::fprintf(stderr, "bench_backup: tar or sha256sum failed\n");
    });
}

// What `restore ARQUIVO PASTA` does for a folder that holds tables already.
void restore(const QString& archive, const QString& folder)
{
    FolderSwitch change(folder);
    const ExtractedBackup extracted = ExtractInstallationBackup(archive, change.Scratch(), {kPassword});
    RecordChangeIn(change.ScratchFile(kMovtosFile), {kPassword}, ChangeKind::Restore, QStringLiteral("da cópia"));
    change.Commit(extracted.names, DatedFolderName(folder));
}

// The end of the program with its day's backup still to make, from a
// visible window: reports the time to the windows gone and the longest
// pause of the interface thread until the backup is there; returns the
// first.
double measureExit(const QString& folder, const std::string& of)
{
    QDir(QDir(folder).filePath(QStringLiteral("backups"))).removeRecursively();
    QWidget window;
    window.show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    double gone = -1;
    double longestPause = 0;
    double lastEvent = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double now = seconds(clock);
        if (gone < 0 && !window.isVisible())
            gone = now;
        longestPause = std::max(longestPause, now - lastEvent);
        lastEvent = now;
    });
    clock.start();
    ticks.start();
    BackUpAtExit(folder);
    ticks.stop();
    longestPause = std::max(longestPause, seconds(clock) - lastEvent);
    reportFigure("end of the program to its windows gone, its daily backup to make (" + of + ")", gone, "s", 0.2);
    reportFigure("longest pause of the interface thread while the backup at the end is made (" + of + ")", longestPause,
                 "s", 0.1);
    QDir(QDir(folder).filePath(QStringLiteral("backups"))).removeRecursively();
    return gone;
}

struct Figures {
    double exit, backup, restore;
};

// Every figure of the installation in `folder`, its archives and the
// restored copy in `scratch`, each removed once measured: at ten million
// entries each takes as much disk as the installation.
Figures measureInstallation(const QString& folder, const QDir& scratch, const std::string& of)
{
    Figures figures{};
    figures.exit = measureExit(folder, of);

    const QString restored = scratch.filePath(QStringLiteral("backup-restored"));
    const QString archive = scratch.filePath(QStringLiteral("copia.tar"));
    const QString floorArchive = scratch.filePath(QStringLiteral("copia-tar.tar"));
    // Once each first, so that every file is in the page cache.
    backupFloor(folder, floorArchive);
    QFile::remove(archive);
    WriteInstallationBackup(folder, archive, {kPassword});
    QFile::remove(archive);

    const double floorOfBackup = backupFloor(folder, floorArchive);
    figures.backup = timed([&] { WriteInstallationBackup(folder, archive, {kPassword}); });
    reportFigureWithFloor("backup of " + of, figures.backup, "s", kFloorShare * floorOfBackup, floorOfBackup);

    const double floorOfRestore = restoreFloor(floorArchive, restored);
    QFile::remove(floorArchive);
    QDir(restored).removeRecursively();
    QDir().mkpath(restored);
    restore(archive, restored);
    // Measured into an empty folder again: the tables a restore keeps aside
    // would be one more copy of the installation on the disk and in its
    // cache, and putting them aside is a rename.
    QDir(restored).removeRecursively();
    QDir().mkpath(restored);
    figures.restore = timed([&] { restore(archive, restored); });
    reportFigureWithFloor("restore of " + of, figures.restore, "s", kFloorShare * floorOfRestore, floorOfRestore);

    QDir(restored).removeRecursively();
    QFile::remove(archive);
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    Application->Initialize();
    RegisterLedger();
    Session.AddPassword(kPassword);
    const QDir scratch(QString::fromLocal8Bit(argv[1]));
    const QString folder = scratch.filePath(QStringLiteral("backup-installation"));
    QDir().mkpath(folder);
    MakeMillionEntries(folder, kPassword);
    const Figures million = measureInstallation(folder, scratch, "1M entries");

    const QString tier = TenMillionInstallation();
    if (tier.isEmpty())
        return 0;
    const Figures tenMillion = measureInstallation(tier, scratch, "10M entries");
    reportGrowth("end of the program to its windows gone", million.exit, tenMillion.exit, Growth::Flat);
    reportGrowth("backup", million.backup, tenMillion.backup, Growth::Linear);
    reportGrowth("restore", million.restore, tenMillion.restore, Growth::Linear);
    return 0;
}
