// livrocaixa-admin rekey run from the shell: all four tables under the new
// table password, their rows kept, the old password no longer opening them,
// the setting only its owner can read; another installation of the same
// user, still under the old password, keeps opening.

#include "test_files.h"

#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Two installations share one home and therefore one password setting: empresa is rekeyed, outra
// must stay readable. Changes go through the admin program as a child process, while the checks
// open the table files directly with a key of their own.
class Rekey : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(admin({"init", folder()}, "primeira\n"), 0);
        ASSERT_EQ(admin({"demo", folder()}), 0);
        ASSERT_EQ(admin({"init", other()}, "primeira\n"), 0);
        // Taken before any rekey, because afterwards the setting's first line is the new password.
        m_oldKey = setting().value(0);
    }
    // The fixture's members go after TearDown, so idle table files are released before m_home
    // removes the folder.
    void TearDown() override { ReleaseIdleTableFiles(); }

    int admin(const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both variables lead into the test folder, so the child's setting lands where
        // settingPath() looks and not in the real user's configuration.
        env.insert("HOME", m_home->path());
        env.insert("XDG_CONFIG_HOME", m_home->filePath("config"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(LC_ADMIN), args);
        p.write(input);
        // The child sees end of input after `input`, so a command reading a password cannot wait
        // for more.
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        m_said = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }

    QString folder() const { return m_home->filePath("empresa"); }
    QString other() const { return m_home->filePath("outra"); }
    QString settingPath() const { return m_home->filePath("config/livrocaixa/table-password"); }
    QStringList setting() const { return QString::fromUtf8(readBytes(settingPath())).split(u'\n', Qt::SkipEmptyParts); }

    // Each table's row count under `key`, or "-" where the key does not open it.
    QStringList rowsUnder(const QString& dir, const QString& key)
    {
        QStringList rows;
        for (const TableLayout& layout : InstallationLayouts()) {
            try {
                rows << QString::number(TableFile::open(QDir(dir).filePath(layout.fileName), {key})->rowCount());
            } catch (const EDatabaseError&) {
                rows << QStringLiteral("-");
            }
        }
        // Leaves nothing open when the admin process next works on these files, and makes the next
        // call open them afresh.
        ReleaseIdleTableFiles();
        return rows;
    }

    std::unique_ptr<QTemporaryDir> m_home = newTestDir();
    QString m_oldKey;
    QString m_said;
};

TEST_F(Rekey, AllFourTablesMoveToTheNewKeyAndKeepTheirRows)
{
    const QStringList before = rowsUnder(folder(), m_oldKey);
    // Without this, tables that open neither before nor after would compare equal below.
    ASSERT_FALSE(before.contains(QStringLiteral("-")));
    ASSERT_NE(before[1], QStringLiteral("0")); // the demo's entries

    ASSERT_EQ(admin({"rekey", folder()}, "chave nova\n"), 0) << m_said.toStdString();
    EXPECT_EQ(rowsUnder(folder(), QStringLiteral("chave nova")), before);
    EXPECT_EQ(rowsUnder(folder(), m_oldKey), QStringList(4, QStringLiteral("-")));
    EXPECT_EQ(setting().value(0), QStringLiteral("chave nova"));
    // Masks out the owner's read and write bits; anything left is a right for group or others, or
    // an execute right. Qt also reports the current user's rights as ReadUser and WriteUser, hence
    // both pairs.
    EXPECT_EQ(QFile(settingPath()).permissions()
                  & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions());
    // m_said still holds the rekey's output here; the next admin() call overwrites it.
    EXPECT_FALSE(m_said.contains(QStringLiteral("chave nova")));

    // The commands read the tables with the setting: both installations open.
    EXPECT_EQ(admin({"check", folder()}), 0) << m_said.toStdString();
    EXPECT_EQ(admin({"check", other()}), 0) << m_said.toStdString();
    EXPECT_EQ(rowsUnder(other(), m_oldKey).contains(QStringLiteral("-")), false);
}

TEST_F(Rekey, RefusedPasswordChangesNothing)
{
    const QStringList before = rowsUnder(folder(), m_oldKey);
    const QByteArray settingBefore = readBytes(settingPath());
    struct {
        const char* name;
        QByteArray input;
    } const refused[] = {{"empty", "\n"}, {"none", ""}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(admin({"rekey", folder()}, c.input), 1);
        EXPECT_EQ(rowsUnder(folder(), m_oldKey), before);
        EXPECT_EQ(readBytes(settingPath()), settingBefore);
    }
    // Hidden is needed because QDir leaves out names that begin with a dot.
    EXPECT_EQ(QDir(folder()).entryList({".livrocaixa-*"}, QDir::AllEntries | QDir::Hidden), QStringList());
}

} // namespace
