// Every command that opens tables, run as an ordinary user on an
// installation with one real fault each: a pipe or a device where a table
// should be, links in a circle, a folder in place of a side file, a file of
// mode 000, a damaged first page, a full disk, a read-only disk. Each says
// the cause in Portuguese; no English text of Qt, SQLite or the system
// reaches the terminal. Where the fault does not stand in a command's way
// (reading from a read-only disk), the command does its work.

#include "old_installation.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534; // the ordinary user the commands run as, when the test runs as root

// Words of Qt's, SQLite's or the C library's own messages.
const QRegularExpression kEnglish(
    QStringLiteral("\\b(error|errno|failed|cannot|could|not found|mismatch|database|disk|permission|denied|such|unable|"
                   "warning|maybe|logic|missing|space|file is|QLockFile|QStandardPaths|QFSFileEngine|SQL)\\b"),
    QRegularExpression::CaseInsensitiveOption);

// The folder mounted read-only over itself for the length of a test.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        m_mounted = ::mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) == 0
                    && ::mount(nullptr, m_folder.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyMount()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool Mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

struct CommandRun {
    int code;
    QString out; // standard output and standard error
};

class FailureCausesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("cwd"));
        QDir(home.path()).mkpath(QStringLiteral("run"));
        ::chmod(QFile::encodeName(home.filePath("run")).constData(), 0700);
        ownAll();
        // One installation with a year of entries, copied for each case.
        ASSERT_EQ(admin({"init", pristine()}, "primeira\n").code, 0);
        ASSERT_EQ(admin({"demo", pristine()}).code, 0);
        ASSERT_EQ(admin({"backup", pristine(), home.filePath("copia.tar")}).code, 0);
        QDir(home.path()).mkdir(QStringLiteral("antiga"));
        writeOldInstallation(home.filePath("antiga"));
        ownAll();
    }

    // Everything under the home belongs to the user the commands run as.
    void ownAll() const
    {
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"),
                              {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(kNobody), home.path()});
    }

    // `fileSizeLimit`, when not 0, is the largest file the command may write
    // (RLIMIT_FSIZE): a disk that fills after the command has begun.
    CommandRun admin(const QStringList& args, const QByteArray& input = QByteArray(), rlim_t fileSizeLimit = 0) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(home.filePath("cwd"));
        p.setChildProcessModifier([fileSizeLimit] {
            if (fileSizeLimit != 0) {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (::geteuid() == 0) {
                [[maybe_unused]] const int g = ::setgid(kNobody);
                [[maybe_unused]] const int u = ::setuid(kNobody);
            }
        });
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError())};
    }

    QString pristine() const { return home.filePath("modelo"); }

    QTemporaryDir home;
};

// Overwrites part of page `page` (from 1) of the file, as a bad sector would.
void damagePage(const QString& path, int page)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(qint64(page - 1) * 4096 + 2000);
    file.write(QByteArray(64, 'Z'));
}

// What each command is asked to do in the installation `inst`; `out` is a
// folder for the files it writes.
struct Command {
    const char* name;
    std::function<QStringList(const QString& inst, const QString& out)> args;
    const char* input;
    const char* table; // the table its fault is put on
    bool writes;       // it changes the installation (the balances, the sheet record, the passwords)
};

const Command kCommands[] = {
    {"check",
     [](const QString& inst, const QString&) {
         return QStringList{"check", inst};
     },
     "", "Movtos.DB", false},
    {"backup",
     [](const QString& inst, const QString& out) {
         return QStringList{"backup", inst, out + "/c.tar"};
     },
     "", "Movtos.DB", false},
    {"export",
     [](const QString& inst, const QString& out) {
         return QStringList{"export", inst, out + "/m.csv"};
     },
     "", "Movtos.DB", true},
    {"book",
     [](const QString& inst, const QString& out) {
         return QStringList{"book", inst, "--de", "01/01/2025", "--ate", "31/01/2025", "--pdf", out + "/b.pdf"};
     },
     "", "Movtos.DB", true},
    {"term",
     [](const QString& inst, const QString& out) {
         return QStringList{"term", "abertura", inst, "--pdf", out + "/t.pdf", "--ordem",
                            "1",    "--folhas", "1",  "100",   "--data",       "02/01/2025"};
     },
     "", "empresa.db", true},
    {"passwd",
     [](const QString& inst, const QString&) {
         return QStringList{"passwd", inst};
     },
     "outra\n", "TabSenha.DB", true},
    {"rekey",
     [](const QString& inst, const QString&) {
         return QStringList{"rekey", inst};
     },
     "nova senha\n", "Movtos.DB", true},
};

TEST_F(FailureCausesTest, EachCommandSaysTheCauseInPortuguese)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the faults of rights and of disks need the superuser to set them up";
    struct Cause {
        const char* name;
        // Puts the fault on `table` of the installation `inst`.
        std::function<void(const QString& inst, const QString& table)> arrange;
        const char* says;
    } causes[] = {
        {"pipe",
         [](const QString& inst, const QString& table) {
             const QString path = QDir(inst).filePath(table);
             QFile::remove(path);
             ::mkfifo(QFile::encodeName(path).constData(), 0600);
         },
         "no lugar do arquivo há um dispositivo, um pipe ou um soquete"},
        {"link to /dev/zero",
         [](const QString& inst, const QString& table) {
             const QString path = QDir(inst).filePath(table);
             QFile::remove(path);
             QFile::link(QStringLiteral("/dev/zero"), path);
         },
         "no lugar do arquivo há um dispositivo, um pipe ou um soquete"},
        {"links in a circle",
         [](const QString& inst, const QString& table) {
             const QString path = QDir(inst).filePath(table);
             QFile::remove(path);
             QFile::link(path + QStringLiteral(".outro"), path);
             QFile::link(path, path + QStringLiteral(".outro"));
         },
         "o arquivo é um link simbólico que volta para si mesmo"},
        {"folder in place of the log",
         [](const QString& inst, const QString& table) { QDir(inst).mkdir(table + QStringLiteral("-wal")); },
         "-wal ao lado dela não é um arquivo comum"},
        {"mode 000",
         [](const QString& inst, const QString& table) { QFile::setPermissions(QDir(inst).filePath(table), {}); },
         "o arquivo não permite leitura"},
        {"damaged first page",
         [](const QString& inst, const QString& table) { damagePage(QDir(inst).filePath(table), 1); },
         "o arquivo está danificado ou cifrado com outra senha"},
    };
    int number = 0;
    for (const Cause& cause : causes) {
        for (const Command& command : kCommands) {
            SCOPED_TRACE(std::string(cause.name) + " / " + command.name);
            const QString inst = home.filePath(QStringLiteral("caso%1").arg(++number));
            const QString out = inst + QStringLiteral("-saida");
            ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), pristine(), inst}), 0);
            QDir().mkdir(out);
            cause.arrange(inst, QString::fromLatin1(command.table));
            ownAll();
            const CommandRun run = admin(command.args(inst, out), command.input);
            EXPECT_EQ(run.code, 1) << run.out.toStdString();
            EXPECT_TRUE(run.out.contains(QString::fromUtf8(cause.says))) << run.out.toStdString();
            EXPECT_FALSE(run.out.contains(kEnglish)) << run.out.toStdString();
        }
    }
}

// A table file with other fields (another table's file under its name, with
// the same key): the commands that read it name the file and what it lacks
// in Portuguese, never the engine's own English text.
TEST_F(FailureCausesTest, ATableWithOtherFieldsIsNamedInPortuguese)
{
    int number = 0;
    for (const Command& command : kCommands) {
        if (QByteArray(command.table) != "Movtos.DB" || QByteArray(command.name) == "rekey")
            continue; // rekey changes the key of whatever file it is given
        SCOPED_TRACE(command.name);
        const QString inst = home.filePath(QStringLiteral("campos%1").arg(++number));
        const QString out = inst + QStringLiteral("-saida");
        ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), pristine(), inst}), 0);
        QDir().mkdir(out);
        QFile::remove(QDir(inst).filePath("Movtos.DB"));
        ASSERT_TRUE(QFile::copy(QDir(inst).filePath("TabTotais.db"), QDir(inst).filePath("Movtos.DB")));
        ownAll();
        const CommandRun run = admin(command.args(inst, out), command.input);
        EXPECT_EQ(run.code, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Movtos.DB"))) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(kEnglish)) << run.out.toStdString();
    }
}

// A full disk, under the installation or under the file a command writes:
// every command says so, and the folder's lock is not mistaken for a want
// of rights.
TEST_F(FailureCausesTest, AFullDiskIsNamedByEveryCommand)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a small disk of its own needs the superuser";
    const QString disk = home.filePath("disco");
    QDir().mkdir(disk);
    SmallDisk small(disk);
    ASSERT_TRUE(small.Mounted());
    const QString inst = QDir(disk).filePath("inst");
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), pristine(), inst}), 0);
    QDir().mkdir(QDir(disk).filePath("saida"));
    ownAll();
    QProcess::execute(QStringLiteral("chown"), {QStringLiteral("%1:%1").arg(kNobody), disk});
    small.Fill();
    struct Case {
        const char* name;
        QStringList args;
        const char* input;
    } cases[] = {
        {"backup to the full disk", {"backup", pristine(), disk + "/saida/c.tar"}, ""},
        {"export to the full disk", {"export", pristine(), disk + "/saida/m.csv"}, ""},
        {"book to the full disk",
         {"book", pristine(), "--de", "01/01/2025", "--ate", "31/01/2025", "--pdf", disk + "/saida/b.pdf"},
         ""},
        {"term to the full disk",
         {"term", "abertura", pristine(), "--pdf", disk + "/saida/t.pdf", "--ordem", "1", "--folhas", "1", "100",
          "--data", "02/01/2025"},
         ""},
        {"backup of an installation on it", {"backup", inst, home.filePath("c2.tar")}, ""},
        {"passwd", {"passwd", inst}, "outra\n"},
        {"rekey", {"rekey", inst}, "nova senha\n"},
        {"restore over it", {"restore", home.filePath("copia.tar"), inst}, ""},
        {"restore into a new folder", {"restore", home.filePath("copia.tar"), disk + "/nova"}, ""},
        {"init of a new folder", {"init", disk + "/outra"}, "primeira\n"},
        {"import-paradox --replace",
         {"import-paradox", "--replace", "--password-shift", QString::number(kOldShift), home.filePath("antiga"), inst},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun run = admin(c.args, c.input);
        EXPECT_EQ(run.code, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("disco cheio"))) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(kEnglish)) << run.out.toStdString();
    }
    // A folder made for a restore or an init that failed is gone, lock file and all.
    EXPECT_FALSE(QFileInfo::exists(disk + "/nova"));
    EXPECT_FALSE(QFileInfo::exists(disk + "/outra"));
}

// A restore or an init into a folder it makes, failing after it took the
// folder's lock (an archive that is none, a disk that fills up), removes
// the folder, lock and all, and says why in Portuguese; Qt has nothing to
// warn of (a lock file gone from under its lock).
TEST_F(FailureCausesTest, AFailedRunIntoANewFolderLeavesNothingAndSpeaksPortuguese)
{
    const QString garbage = home.filePath("lixo.tar");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(10240, 'x'));
    file.close();
    ownAll();
    constexpr rlim_t kRoomForTheLockOnly = 1024;
    const struct {
        const char* name;
        QStringList args;
        const char* input;
        rlim_t limit;
        const char* says;
    } cases[] = {
        {"restore of a file that is no archive", {"restore", garbage, home.filePath("nova1")}, "", 0, "lixo.tar"},
        {"restore onto a disk that fills up",
         {"restore", home.filePath("copia.tar"), home.filePath("nova2")},
         "",
         kRoomForTheLockOnly,
         "disco cheio; libere espaço"},
        {"init onto a disk that fills up",
         {"init", home.filePath("nova3")},
         "primeira\n",
         kRoomForTheLockOnly,
         "disco cheio; libere espaço"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun run = admin(c.args, c.input, c.limit);
        EXPECT_EQ(run.code, 1) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.says))) << run.out.toStdString();
        EXPECT_FALSE(run.out.contains(kEnglish)) << run.out.toStdString();
        EXPECT_FALSE(QFileInfo::exists(c.args.last())) << c.args.last().toStdString();
    }
}

// The copies rekey works on fill the disk after it took the folder's lock:
// it says so, and the installation is as it was.
TEST_F(FailureCausesTest, ACopyThatFillsTheDiskIsNamed)
{
    const QString inst = home.filePath("copias");
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), pristine(), inst}), 0);
    ownAll();
    const QStringList before = QDir(inst).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    constexpr rlim_t kLessThanTheEntries = 64 * 1024;
    const CommandRun run = admin({"rekey", inst}, "nova senha\n", kLessThanTheEntries);
    EXPECT_EQ(run.code, 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("Não foi possível copiar %1: disco cheio; libere espaço").arg(QDir(inst).filePath("Movtos.DB"))))
        << run.out.toStdString();
    EXPECT_FALSE(run.out.contains(kEnglish)) << run.out.toStdString();
    EXPECT_EQ(QDir(inst).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(admin({"check", inst}).code, 0);
}

// On a read-only disk an intact installation is checked, copied, exported
// and printed without a byte written beside its tables; the commands that
// would change it say the disk is read-only; a damaged table on it is named.
TEST_F(FailureCausesTest, AReadOnlyDiskIsReadAndNeverWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "a read-only mount needs the superuser";
    const QString inst = home.filePath("somente-leitura");
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), pristine(), inst}), 0);
    const QString damaged = home.filePath("danificada");
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), pristine(), damaged}), 0);
    damagePage(QDir(damaged).filePath("Movtos.DB"), 3);
    const QString out = home.filePath("saida");
    QDir().mkdir(out);
    ownAll();
    const QStringList before = QDir(inst).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const ReadOnlyMount mount(inst);
    const ReadOnlyMount damagedMount(damaged);
    ASSERT_TRUE(mount.Mounted() && damagedMount.Mounted());

    const CommandRun check = admin({"check", inst});
    EXPECT_EQ(check.code, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.endsWith(QStringLiteral("Todas as tabelas estão em ordem.\n"))) << check.out.toStdString();
    for (const Command& command : kCommands) {
        SCOPED_TRACE(command.name);
        const CommandRun run = admin(command.args(inst, out), command.input);
        if (command.writes) {
            EXPECT_EQ(run.code, 1) << run.out.toStdString();
            EXPECT_TRUE(run.out.contains(QStringLiteral("o disco está montado só para leitura")))
                << run.out.toStdString();
        } else {
            EXPECT_EQ(run.code, 0) << run.out.toStdString();
        }
        EXPECT_FALSE(run.out.contains(kEnglish)) << run.out.toStdString();
    }
    EXPECT_EQ(QDir(inst).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    const CommandRun bad = admin({"check", damaged});
    EXPECT_EQ(bad.code, 1) << bad.out.toStdString();
    EXPECT_TRUE(bad.out.contains(QStringLiteral("Movtos.DB: danificado: "))) << bad.out.toStdString();
    for (const char* intact : {"empresa.db: em ordem", "TabTotais.db: em ordem", "TabSenha.DB: em ordem"})
        EXPECT_TRUE(bad.out.contains(QString::fromUtf8(intact))) << bad.out.toStdString();
}

} // namespace
