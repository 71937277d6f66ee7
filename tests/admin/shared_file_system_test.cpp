// On a real FUSE mount (bindfs over a test folder), which other computers
// could share, the commands that write and the program refuse the folder
// until it holds the word that one computer uses it; then the tables open
// in exclusive mode: no shared-memory file is ever opened beside them. A
// tmpfs folder (only this computer's) is used as any local one, with its
// shared-memory index.

#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct Outcome {
    int code = -1;
    QString output;
};

Outcome runTool(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                const QByteArray& input = {})
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A bindfs mount of `source` on `target`, undone with the object.
class FuseMount {
public:
    FuseMount(const QString& source, const QString& target) : m_target(target)
    {
        m_mounted = QProcess::execute(QStringLiteral("bindfs"), {source, target}) == 0;
    }
    ~FuseMount()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("fusermount3"), {"-u", m_target});
    }
    bool Mounted() const { return m_mounted; }

private:
    QString m_target;
    bool m_mounted = false;
};

TEST(SharedFileSystem, AFuseFolderIsRefusedUntilItSaysOneComputerUsesIt)
{
    if (geteuid() != 0 || QStandardPaths::findExecutable("bindfs").isEmpty()
        || QStandardPaths::findExecutable("strace").isEmpty())
        GTEST_SKIP() << "needs root, bindfs and strace to mount a FUSE folder and watch the tables' files";
    const auto home = newTestDir();
    QDir().mkpath(home->filePath("disco"));
    QDir().mkpath(home->filePath("montada"));
    const FuseMount mount(home->filePath("disco"), home->filePath("montada"));
    if (!mount.Mounted())
        GTEST_SKIP() << "bindfs could not mount (no /dev/fuse here?)";
    QTemporaryDir memory(QStringLiteral("/dev/shm/livrocaixa-teste-XXXXXX"));
    ASSERT_TRUE(memory.isValid());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home->path());
    env.insert("XDG_CONFIG_HOME", home->filePath("config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");

    const struct {
        const char* name;
        QString folder;
        bool oneComputer;
        bool refused;
    } cases[] = {
        {"FUSE", home->filePath("montada/empresa"), false, true},
        {"FUSE, one computer", home->filePath("montada/empresa-unica"), true, false},
        {"tmpfs", memory.filePath("empresa"), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(c.folder));
        if (c.oneComputer) {
            QFile word(QDir(c.folder).filePath("livrocaixa-um-computador"));
            ASSERT_TRUE(word.open(QIODevice::WriteOnly));
        }
        const QString trace = home->filePath("strace.log");
        const Outcome init = runTool(
            "strace", {"-f", "-qq", "-e", "trace=openat", "-o", trace, LC_ADMIN, "init", c.folder}, env, "primeira\n");
        if (c.refused) {
            EXPECT_EQ(init.code, 1);
            EXPECT_TRUE(init.output.contains("sistema de arquivos compartilhado (FUSE)")) << init.output.toStdString();
            EXPECT_TRUE(init.output.contains("modo escritório")) << init.output.toStdString();
            EXPECT_EQ(QDir(c.folder).entryList(QDir::Files | QDir::Hidden), QStringList());
            continue;
        }
        ASSERT_EQ(init.code, 0) << init.output.toStdString();
        const Outcome demo =
            runTool("strace", {"-f", "-qq", "-e", "trace=openat", "-o", trace, LC_ADMIN, "demo", c.folder}, env);
        ASSERT_EQ(demo.code, 0) << demo.output.toStdString();
        EXPECT_EQ(QString::fromLocal8Bit(readBytes(trace)).contains("-shm\""), !c.oneComputer);
        EXPECT_EQ(runTool(LC_ADMIN, {"check", c.folder}, env).code, 0);
    }

    // The program says why, for the folder without the word, once the
    // tables are copied there by hand.
    for (const QString& name : QDir(cases[2].folder).entryList({"*.db", "*.DB"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(QDir(cases[2].folder).filePath(name), QDir(cases[0].folder).filePath(name)));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(LC_PROGRAM), {cases[0].folder});
    QString said;
    for (int waited = 0; waited < 300 && !said.contains("modo escritório"); ++waited) {
        program.waitForReadyRead(100);
        said += QString::fromLocal8Bit(program.readAllStandardError());
    }
    EXPECT_TRUE(said.contains("sistema de arquivos compartilhado (FUSE)")) << said.toStdString();
    program.kill();
    program.waitForFinished();
}

} // namespace
