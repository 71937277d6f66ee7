// The commands that change several table files, killed (SIGKILL, through
// strace's fault injection) at each rename of their switch and at each file
// they write atomically: the next run finds either the old installation or
// the new one, whole, and leaves no scratch folder.

#include "old_installation.h"
#include "test_files.h"

#include "data/folder_switch.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/table_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the admin tool as a separate process, because a SIGKILL must end the tool and not the test.
// A first run under strace counts the rename and linkat calls of a command, and then the command
// is repeated from a rebuilt home, killed at one of those calls each time. state() sums up the
// tables as a string, so that the result of a kill can be compared with the states before and
// after an undisturbed run. It also runs the recovery, so it must come before leftovers() is
// asked.
struct Command {
    const char* name;
    std::function<void()> prepare; // the installation before the command
    QStringList args;
    QByteArray input;
};

class KillAtSwitch : public testing::Test {
protected:
    // Without strace the tests fail here instead of passing without a single kill.
    void SetUp() override { ASSERT_FALSE(QStandardPaths::findExecutable("strace").isEmpty()); }

    QString dir() const { return m_home->filePath("inst"); }
    QString oldDir() const { return m_home->filePath("antiga"); }

    // HOME and the configuration folder point into the temporary home, so the tool writes its
    // table password where state() reads it and leaves the user's own settings alone.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home->path());
        env.insert("XDG_CONFIG_HOME", m_home->filePath("config"));
        return env;
    }

    // Runs the admin tool, under strace when `strace` is given; returns what strace wrote.
    QString admin(const QStringList& args, const QByteArray& input, const QStringList& strace = {}) const
    {
        const QString log = m_home->filePath("strace.log");
        QProcess p;
        p.setProcessEnvironment(environment());
        if (strace.isEmpty())
            p.start(QStringLiteral(LC_ADMIN), args);
        else
            p.start(QStringLiteral("strace"),
                    QStringList{"-f", "-qq", "-o", log} + strace + QStringList{QStringLiteral(LC_ADMIN)} + args);
        p.write(input);
        // Closing the input gives the tool an end of file, so a command that reads more than it
        // was given does not wait until the timeout.
        p.closeWriteChannel();
        // Only the end of the process is checked, not its exit code, since the killed runs are
        // meant to end badly.
        EXPECT_TRUE(p.waitForFinished(120000));
        return strace.isEmpty() ? QString() : QString::fromLocal8Bit(readBytes(log));
    }

    // What the next run finds: each table's row count and the password that
    // opens it, after the folder's leftovers are dealt with as every run
    // deals with them.
    QString state() const
    {
        // A command killed early, such as init, may not have created the folder yet, and then
        // there is nothing to recover.
        if (QDir(dir()).exists())
            RecoverInstallation(dir());
        QFile setting(m_home->filePath("config/livrocaixa/table-password"));
        QStringList keys;
        // Before an init there is no setting file: the list of keys stays empty and each table is
        // reported as "ausente".
        if (setting.open(QIODevice::ReadOnly))
            keys = QString::fromUtf8(setting.readAll()).split(u'\n', Qt::SkipEmptyParts);
        QStringList found;
        for (const TableLayout& layout : InstallationLayouts()) {
            const QString path = QDir(dir()).filePath(layout.fileName);
            QString what = QStringLiteral("ausente");
            // The keys are tried in their order and the first that opens the table ends the
            // search. "ilegível" remains only when the file exists and no key opens it.
            for (const QString& key : keys) {
                if (!QFileInfo::exists(path))
                    break;
                try {
                    // The key is part of the text so that a change of table password shows up even
                    // where the row counts stay the same.
                    what = QStringLiteral("%1 linhas, senha %2").arg(TableFile::open(path, {key})->rowCount()).arg(key);
                    break;
                } catch (const EDatabaseError&) {
                    what = QStringLiteral("ilegível");
                }
            }
            found << layout.fileName + u' ' + what;
        }
        return found.join(QStringLiteral("; "));
    }

    QStringList leftovers() const
    {
        // The names begin with a dot, so QDir lists them only with the Hidden filter.
        return QDir(dir()).entryList({".livrocaixa-*", ".importacao-*"}, QDir::AllEntries | QDir::Hidden);
    }

    std::unique_ptr<QTemporaryDir> m_home = newTestDir();
};

TEST_F(KillAtSwitch, EveryKillLeavesTheOldOrTheNewInstallation)
{
    const auto init = [this] { admin({"init", dir()}, "primeira\n"); };
    const Command commands[] = {
        {"init", [] {}, {"init", dir()}, "primeira\n"},
        {"passwd", init, {"passwd", dir()}, "primeira\nsegunda\n"},
        {"rekey",
         [&] {
             // The demonstration entries give the rekey tables with rows to carry over, not just
             // those of a new installation.
             init();
             admin({"demo", dir()}, {});
         },
         {"rekey", dir()},
         "chave nova\n"},
        {"restore",
         [&] {
             init();
             admin({"backup", dir(), m_home->filePath("copia.tar")}, {});
             // The installation is changed after its backup, so that restoring the archive leads
             // to a state other than the one before it.
             admin({"passwd", dir()}, "primeira\nsegunda\n");
         },
         {"restore", m_home->filePath("copia.tar"), dir()},
         {}},
        {"import-paradox --replace",
         [&] {
             init();
             QDir().mkpath(oldDir());
             writeOldInstallation(oldDir());
         },
         {"import-paradox", "--replace", "--password-shift", QString::number(kOldShift), oldDir(), dir()},
         {}},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        const QString home = m_home->path();
        // The whole home is rebuilt, settings included, because a killed run may have changed the
        // table password as well as the tables.
        const auto fresh = [&] {
            QDir(home).removeRecursively();
            QDir().mkpath(home);
            c.prepare();
        };
        fresh();
        const QString before = state();
        const QString trace = admin(c.args, c.input, {"-e", "trace=rename,linkat"});
        const QString after = state();
        // If both states were equal, the comparison after each kill could not tell the old
        // installation from the new one.
        ASSERT_NE(before, after);
        // The opening parenthesis keeps the count to one per call: a call that strace splits in
        // two is resumed on a line without it.
        const int renames = int(trace.count(QStringLiteral("rename(")));
        const int links = int(trace.count(QStringLiteral("linkat(")));
        ASSERT_GT(renames, 0) << trace.toStdString();
        struct Kill {
            const char* call;
            int times;
        };
        for (const Kill& kill : {Kill{"rename", renames}, Kill{"linkat", links}}) {
            // strace counts calls from 1. With 5 renames and 2 links, the command would be killed
            // seven times, each time from a fresh home.
            for (int at = 1; at <= kill.times; ++at) {
                SCOPED_TRACE(std::string(kill.call) + " " + std::to_string(at));
                fresh();
                admin(c.args, c.input, {"-e", QStringLiteral("inject=%1:signal=KILL:when=%2").arg(kill.call).arg(at)});
                const QString found = state();
                EXPECT_TRUE(found == before || found == after)
                    << found.toStdString() << "\nold: " << before.toStdString() << "\nnew: " << after.toStdString();
                // Checked after state(), whose recovery clears what the killed run left behind.
                EXPECT_EQ(leftovers(), QStringList());
            }
        }
    }
}

TEST_F(KillAtSwitch, CheckFinishesASwitchThatAKilledInitLeft)
{
    // Killed at its last rename, init leaves the journal and a table still to move in.
    const QString trace = admin({"init", dir()}, "primeira\n", {"-e", "trace=rename"});
    const int renames = int(trace.count(QStringLiteral("rename(")));
    // Only the installation goes; the settings that the first init wrote stay in the home.
    QDir(dir()).removeRecursively();
    admin({"init", dir()}, "primeira\n", {"-e", QStringLiteral("inject=rename:signal=KILL:when=%1").arg(renames)});
    // The journal must still be there, or the check below would have no switch to finish. state()
    // is not called here because it would finish the switch itself.
    ASSERT_TRUE(QFileInfo::exists(QDir(dir()).filePath(".livrocaixa-troca")));

    // A process of its own, since admin() returns neither the exit code nor the output that this
    // test needs.
    QProcess check;
    check.setProcessEnvironment(environment());
    check.start(QStringLiteral(LC_ADMIN), {"check", dir()});
    ASSERT_TRUE(check.waitForFinished(120000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
    EXPECT_EQ(leftovers(), QStringList());
}

} // namespace
