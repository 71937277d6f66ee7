// Runs killed (SIGKILL, through strace's fault injection) at the moments
// that matter leave nothing behind that the next run does not clear, and
// nothing that makes the next run refuse wrongly: a backup's scratch copies
// and half-written archive, a switch an init left decided, a book's file
// whose sheets were not yet counted.

#include "test_files.h"

#include "data/daily_backups.h"
#include "data/data_folder.h"
#include "data/folder_switch.h"
#include "data/installation_backup.h"
#include "data/table_layouts.h"
#include "platform/table/table_file_pool.h"

#include <QDate>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kDefaultKey = QStringLiteral("pombaxil");

struct Injection {
    const char* call;
    int when;
};

class KilledRuns : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(QStandardPaths::findExecutable("strace").isEmpty()); }

    QString path(const QString& relative) const { return m_home->filePath(relative); }
    QString dir() const { return path("inst"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home->path());
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        return env;
    }

    struct Run {
        int exitCode = -1;
        bool killed = false;
        QString output;
    };

    // Runs the admin tool, killed at the injection when one is given.
    Run admin(const QStringList& args, const QByteArray& input = {}, const Injection* kill = nullptr) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        if (kill)
            p.start(QStringLiteral("strace"),
                    QStringList{"-f", "-qq", "-o", "/dev/null", "-e",
                                QStringLiteral("inject=%1:signal=KILL:when=%2").arg(kill->call).arg(kill->when),
                                QStringLiteral(LC_ADMIN)}
                        + args);
        else
            p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        const QString output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        // strace reports its child's death by the signal as its own.
        return {p.exitCode(), p.exitStatus() == QProcess::CrashExit || p.exitCode() == 128 + 9, output};
    }

    void makeInstallation() const
    {
        ASSERT_EQ(admin({"init", dir()}, "primeira\n").exitCode, 0);
        ASSERT_EQ(admin({"demo", dir()}).exitCode, 0);
    }

    // The names in a folder, hidden ones too.
    static QStringList namesIn(const QString& folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> m_home = newTestDir();
};

TEST_F(KilledRuns, ABackupKilledAnywhereLeavesNothingThatTheNextBackupKeeps)
{
    makeInstallation();
    // Into a folder of the user's, and into the installation's own backups
    // folder, where the program's daily backup comes next.
    const QString outside = path("copias");
    const QString daily = QDir(dir()).filePath("backups");
    // The tables opened to be read, the archive's members written, its sync, its move into place.
    const Injection kills[] = {{"pwrite64", 1},  {"pwrite64", 20}, {"write", 4}, {"write", 7},
                               {"fdatasync", 3}, {"rename", 1},    {"linkat", 1}};
    for (const QString& folder : {outside, daily}) {
        for (const Injection& kill : kills) {
            SCOPED_TRACE(QStringLiteral("%1, %2 %3").arg(folder).arg(kill.call).arg(kill.when).toStdString());
            QDir(folder).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString killedArchive = QDir(folder).filePath("livrocaixa-2024-03-14.tar");
            EXPECT_TRUE(admin({"backup", dir(), killedArchive}, {}, &kill).killed);

            // What the kill left is only what the next run removes.
            QStringList left = namesIn(folder);
            left.removeAll(QStringLiteral("livrocaixa-2024-03-14.tar"));
            for (const QString& name : left)
                EXPECT_TRUE(name.startsWith(".copia-livrocaixa-")) << name.toStdString();
            // An archive that is there is whole.
            if (QFileInfo::exists(killedArchive)) {
                QTemporaryDir check;
                EXPECT_NO_THROW(ExtractInstallationBackup(killedArchive, check.path(), {kDefaultKey}));
            }

            if (folder == daily) {
                EXPECT_FALSE(KeepDailyBackup(dir(), {kDefaultKey}, QDate(2024, 3, 15)).isEmpty());
                ReleaseIdleTableFiles();
            } else {
                EXPECT_EQ(admin({"backup", dir(), QDir(folder).filePath("livrocaixa-2024-03-15.tar")}).exitCode, 0);
            }
            left = namesIn(folder);
            left.removeAll(QStringLiteral("livrocaixa-2024-03-14.tar"));
            EXPECT_EQ(left, QStringList{"livrocaixa-2024-03-15.tar"});
        }
    }
}

TEST_F(KilledRuns, AnInitKilledOnceItsSwitchIsDecidedLeavesAnInstallationTheNextRunFinishes)
{
    struct Next {
        const char* name;
        QStringList args;
        QByteArray input;
        int exitCode;
        const char* said; // in its output
    };
    const Next nextRuns[] = {
        // It refuses a second installation, truthfully: the folder was changed.
        {"init", {"init", dir()}, "segunda\n", 1, "eram de um comando interrompido"},
        {"check", {"check", dir()}, {}, 0, "Todas as tabelas estão em ordem."},
        {"backup", {"backup", dir(), path("copia.tar")}, {}, 0, "TabSenha.DB 1"},
        {"demo", {"demo", dir()}, {}, 0, "2.465 lançamentos"},
    };
    for (const Next& next : nextRuns) {
        SCOPED_TRACE(next.name);
        QDir(dir()).removeRecursively();
        QFile::remove(path("copia.tar"));
        // The first rename of the switch comes right after its journal is written.
        const Injection kill{"rename", 1};
        ASSERT_TRUE(admin({"init", dir()}, "primeira\n", &kill).killed);
        ASSERT_TRUE(SwitchPending(dir()));
        ASSERT_NE(TablesIn(dir()).size(), InstallationLayouts().size());

        const Run run = admin(next.args, next.input);
        EXPECT_EQ(run.exitCode, next.exitCode) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QString::fromUtf8(next.said))) << run.output.toStdString();
        EXPECT_FALSE(SwitchPending(dir()));
        EXPECT_EQ(TablesIn(dir()).size(), InstallationLayouts().size());
        EXPECT_EQ(QDir(dir()).entryList({".livrocaixa-*"}, QDir::Dirs | QDir::Hidden), QStringList());
    }
}

TEST_F(KilledRuns, ABookKilledOnceItsFileIsWholeHasItsSheetsCounted)
{
    makeInstallation();
    const QString books = path("livros");
    const QString pdf = QDir(books).filePath("marco.pdf");
    const QStringList book = {"book", dir(), "--de", "01/01/2020", "--ate", "31/12/2030", "--pdf", pdf};
    const auto lastSheet = [this] {
        return QSettings(QDir(dir()).filePath("livrocaixa.ini"), QSettings::IniFormat)
            .value("LivroCaixa/UltimaFolha")
            .toInt();
    };
    ASSERT_TRUE(QDir().mkpath(books));
    ASSERT_EQ(admin(book).exitCode, 0);
    const int sheets = lastSheet();
    ASSERT_GT(sheets, 1);

    // The file whole in the scratch folder, the record of the sheets written,
    // the file put in place, the scratch folder removed.
    const Injection kills[] = {{"linkat", 1}, {"linkat", 2}, {"rename", 1}, {"rmdir", 1}};
    for (const Injection& kill : kills) {
        SCOPED_TRACE(std::string(kill.call) + " " + std::to_string(kill.when));
        QDir(books).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(books));
        QFile::remove(QDir(dir()).filePath("livrocaixa.ini"));
        EXPECT_TRUE(admin(book, {}, &kill).killed);
        // A file in place has its sheets counted.
        if (QFileInfo::exists(pdf)) {
            EXPECT_EQ(lastSheet(), sheets);
        }

        const QString next = QDir(books).filePath("abril.pdf");
        const Run run = admin({"book", dir(), "--de", "01/01/2020", "--ate", "31/12/2030", "--pdf", next});
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        if (QFileInfo::exists(pdf)) {
            EXPECT_TRUE(run.output.contains(QStringLiteral("(folhas %1 a").arg(sheets + 1)))
                << run.output.toStdString();
        }
        QStringList left = namesIn(books);
        left.removeAll(QStringLiteral("marco.pdf"));
        EXPECT_EQ(left, QStringList{"abril.pdf"});
    }
}

} // namespace
