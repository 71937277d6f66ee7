/*
 * Checks that aliases written by one session are read back by another, that a damaged or
 * unwritable configuration file is handled, and that the password list and the table password file
 * keep their rules. The SessionTest cases build their sessions on a path in a temporary folder of
 * the test, so whatever a later session knows of an earlier one has passed through the file. The
 * TablePassword tests share the one path given by TablePasswordFilePath, so each removes or
 * overwrites that file before reading the setting.
 */
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/table_password.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives 0 when the file cannot be examined, so a missing file fails a comparison with 0600. The
// mask drops the file type bits: a regular file's 0100600 becomes 0600.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 0777;
}

// The folder must exist already, and old contents are truncated. The file closes on return, so the
// bytes can be read back at once. A failed ASSERT leaves this helper alone; the calling test goes
// on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class SessionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Nothing in the fixture creates "sub", so a test that saves without making it also checks
    // that the save creates the folder.
    QString cfg() const { return dir.filePath(QStringLiteral("sub/engine.cfg")); }
    TSession session() const
    {
        TSession s;
        s.SetConfigFilePath(cfg());
        return s;
    }
};

TEST_F(SessionTest, AliasOutlivesTheSessionThatSavedIt)
{
    TSession first = session();
    first.Open();
    first.DeleteAlias(QStringLiteral("Tesmoral")); // none yet: no error
    // The same name is added twice on purpose: the second path, /opt/lc/, must replace /old/ in
    // what the next session reads.
    first.AddStandardAlias(QStringLiteral("Tesmoral"), QStringLiteral("/old/"), QStringLiteral("X"));
    first.AddStandardAlias(QStringLiteral("Tesmoral"), QStringLiteral("/opt/lc/"), QStringLiteral("Paradox"));
    first.SaveConfigFile();
    first.Close();
    // Closing drops the aliases from memory, while the saved file keeps them for the second
    // session.
    EXPECT_EQ(first.AliasPath(QStringLiteral("Tesmoral")), QString());

    TSession second = session();
    second.Open();
    EXPECT_EQ(second.AliasPath(QStringLiteral("Tesmoral")), QStringLiteral("/opt/lc/"));
    EXPECT_EQ(second.AliasDriver(QStringLiteral("Tesmoral")), QStringLiteral("Paradox"));
    EXPECT_EQ(second.AliasPath(QStringLiteral("Outro")), QString());

    second.DeleteAlias(QStringLiteral("Tesmoral"));
    second.SaveConfigFile();
    TSession third = session();
    third.Open();
    EXPECT_EQ(third.AliasPath(QStringLiteral("Tesmoral")), QString());
}

// Whatever a crash or an editor left in the file, the session starts empty
// and the next save replaces the file with a good one.
TEST_F(SessionTest, UnreadableConfigurationCountsAsEmpty)
{
    const QByteArray cases[] = {
        "",        "{\"format\":\"livrocaixa-engine-1\",\"aliases\":[{\"name\":\"Tesm",     "\x00\x01garbage",
        "[1,2,3]", "{\"format\":\"other\",\"aliases\":[{\"name\":\"A\",\"path\":\"/x\"}]}",
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        // The rounds share one folder, so writing the case's bytes also wipes the good file saved
        // by the round before.
        QDir().mkpath(dir.filePath(QStringLiteral("sub")));
        writeFile(cfg(), bytes);
        TSession s = session();
        EXPECT_NO_THROW(s.Open());
        EXPECT_EQ(s.AliasPath(QStringLiteral("Tesmoral")), QString());
        // Guards the last case: well-formed JSON that does hold an alias "A", but under another
        // format name, must give no aliases.
        EXPECT_EQ(s.AliasPath(QStringLiteral("A")), QString());
        s.AddStandardAlias(QStringLiteral("Tesmoral"), QStringLiteral("/p/"), QStringLiteral("Paradox"));
        s.SaveConfigFile();
        TSession again = session();
        again.Open();
        EXPECT_EQ(again.AliasPath(QStringLiteral("Tesmoral")), QStringLiteral("/p/"));
    }
}

// A folder that cannot exist (its parent is a file) or a target that is a
// folder: the save raises with the path in its text.
TEST_F(SessionTest, SaveThatCannotWriteRaises)
{
    writeFile(dir.filePath(QStringLiteral("plain")), "x");
    QDir().mkpath(dir.filePath(QStringLiteral("taken/engine.cfg")));
    const QString cases[] = {dir.filePath(QStringLiteral("plain/engine.cfg")),
                             dir.filePath(QStringLiteral("taken/engine.cfg"))};
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        TSession s;
        s.SetConfigFilePath(path);
        s.AddStandardAlias(QStringLiteral("Tesmoral"), QStringLiteral("/b/"), QStringLiteral("Paradox"));
        try {
            s.SaveConfigFile();
            // Records the failure without leaving the test, so the other path is still tried.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(path)) << e.what();
        }
    }
}

TEST_F(SessionTest, PasswordsSurviveCloseAndAreKeptOnce)
{
    TSession s = session();
    s.AddPassword(QStringLiteral("um"));
    s.Close();
    s.AddPassword(QStringLiteral("dois"));
    // A repeated password is ignored and keeps its first place, so the list stays "um", "dois"
    // through both the Close and the Open.
    s.AddPassword(QStringLiteral("um"));
    s.Open();
    EXPECT_EQ(s.Passwords(), (QStringList{QStringLiteral("um"), QStringLiteral("dois")}));
}

TEST(TablePassword, CreatedWithTheDefaultForTheOwnerOnly)
{
    QFile::remove(TablePasswordFilePath());
    // Reading the setting is what creates the file, so the mode can be checked only after this
    // call.
    EXPECT_EQ(TablePasswordSetting(), QStringLiteral("pombaxil"));
    EXPECT_EQ(modeOf(TablePasswordFilePath()), 0600u);
}

TEST(TablePassword, ReadsTheFirstLineAndNarrowsTheMode)
{
    // The expected text shows that both the \r and the \n are cut from the line's end and that the
    // second line is ignored.
    writeFile(TablePasswordFilePath(), "outra senha\r\nsegunda linha\n");
    // Starts at 0644, so the 0600 found below can only come from reading the setting.
    QFile::setPermissions(TablePasswordFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ReadOther | QFileDevice::ReadGroup);
    EXPECT_EQ(TablePasswordSetting(), QStringLiteral("outra senha"));
    EXPECT_EQ(modeOf(TablePasswordFilePath()), 0600u);
    // An empty first line raises an error instead of passing as an empty password.
    writeFile(TablePasswordFilePath(), "\n");
    EXPECT_THROW(TablePasswordSetting(), EDatabaseError);
    QFile::remove(TablePasswordFilePath());
}

} // namespace
