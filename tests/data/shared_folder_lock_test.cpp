// A folder two users share: the lock that one user's killed program left is
// taken over by the other user's program where the folder lets that user
// replace it, and the message of a refusal names the user who holds it.
// User A is this test (root); user B is "nobody", through setpriv.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kTaker = QStringLiteral(LC_FOLDER_LOCK_TAKER);

// The lock taker, as this user or as "nobody"; started, with its standard input open.
std::unique_ptr<QProcess> startTaker(const QString& folder, bool asOtherUser)
{
    auto p = std::make_unique<QProcess>();
    if (asOtherUser)
        p->start(QStringLiteral("setpriv"),
                 {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", kTaker, folder});
    else
        p->start(kTaker, {folder});
    EXPECT_TRUE(p->waitForStarted());
    return p;
}

// What the taker says first: "reservada" or the refusal.
QString firstLine(QProcess& p)
{
    while (!p.canReadLine() && p.state() == QProcess::Running)
        p.waitForReadyRead(10000);
    return QString::fromLocal8Bit(p.readLine()).trimmed();
}

struct Case {
    const char* name;
    QFile::Permissions folderRights; // the shared folder's, besides the owner's
    bool sticky;                     // only a file's owner may remove it (like /tmp)
    bool firstKilled;                // user A's program killed, or still running
    bool takenOver;                  // whether user B gets the folder
    const char* saidAboutA;          // in B's refusal
};

TEST(SharedFolderLock, ALockOfAnEndedProgramIsTakenOverWhereTheFolderAllows)
{
    if (geteuid() != 0 || QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "needs root and setpriv to run the second user's program";
    const QFile::Permissions everyone =
        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QFile::Permissions readOnly = QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const Case cases[] = {
        {"folder both may write", everyone, false, true, true, ""},
        {"folder only A may write", readOnly, false, true, false, "do usuário root, que já terminou"},
        {"sticky folder", everyone, true, true, false, "do usuário root, que já terminou"},
        {"A's program still running", everyone, false, false, false, "do usuário root no computador"},
    };
    const QString base = qEnvironmentVariable("LC_TEST_TMP", QDir::tempPath());
    QDir().mkpath(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home(base + QStringLiteral("/shared-lock-XXXXXX"));
        ASSERT_TRUE(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                           | QFile::ReadOther | QFile::ExeOther));
        const QString folder = home.filePath(QStringLiteral("empresa"));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_TRUE(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | c.folderRights));
        if (c.sticky) {
            ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 01777), 0);
        }

        const auto first = startTaker(folder, false);
        ASSERT_EQ(firstLine(*first), QStringLiteral("reservada"));
        const qint64 firstPid = first->processId();
        if (c.firstKilled) {
            first->kill(); // SIGKILL: its lock stays behind
            first->waitForFinished();
        }

        const auto second = startTaker(folder, true);
        const QString said = firstLine(*second);
        const QString lock = QDir(folder).filePath(QStringLiteral(".livrocaixa.lock"));
        if (c.takenOver) {
            EXPECT_EQ(said, QStringLiteral("reservada"));
            EXPECT_EQ(QFileInfo(lock).owner(), QStringLiteral("nobody"));
        } else {
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.saidAboutA))) << said.toStdString();
            EXPECT_TRUE(said.contains(QStringLiteral("processo %1").arg(firstPid))) << said.toStdString();
            EXPECT_EQ(QFileInfo(lock).owner(), QStringLiteral("root"));
        }
        for (QProcess* p : {first.get(), second.get()}) {
            p->closeWriteChannel();
            p->waitForFinished();
        }
    }
}

} // namespace
