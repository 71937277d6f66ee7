// The splash: configuring the database session while it is made, its timer,
// and the hand-off's first steps.

#include "message_box_script.h"

#include "app/configure_session.h"
#include "data/data_folder.h"
#include "data/table_layouts.h"
#include "app/splash.h"
#include "platform/forms/application.h"
#include "platform/errors/errors.h"
#include "platform/table/session.h"
#include "platform/table/table_password.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The test program's folder holds no tables, so the tables' folder is the
// user's data folder.
QString tablesFolder()
{
    return UserDataFolder();
}

QString exeTitle()
{
    // Drops the folder and the last suffix, so "/x/splash.exe" gives "splash". The error box is
    // expected to carry this title.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A configuration as an earlier run would have saved it.
QByteArray savedConfiguration(const QString& path, const QString& folder, const QString& driver)
{
    // A session of its own does the saving, so the global Session keeps no trace of these aliases.
    // The file stays at path, and its bytes are returned for callers that write them back whole or
    // cut.
    TSession earlier;
    earlier.SetConfigFilePath(path);
    earlier.AddStandardAlias(kTablesAlias, folder, driver);
    earlier.AddStandardAlias(QStringLiteral("Outro"), QStringLiteral("/srv/outro/"), QStringLiteral("Paradox"));
    earlier.SaveConfigFile();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Gives each test a fresh global Session whose configuration file lies in a temporary folder.
// SetUp() has to run before the splash is made, because making it is what reads and saves that
// configuration.
class Splash : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        configPath = dir.filePath(QStringLiteral("engine.cfg"));
        Session = TSession(); // a fresh session: no aliases, no passwords
        Session.SetConfigFilePath(configPath);
        // The pointer is a global that outlives a test, so it is cleared for the checks after
        // CreateForm() to speak of this test's splash.
        FSplash = nullptr;
    }

    // What another program reading the saved configuration would find.
    void expectAliasSaved()
    {
        // A new session knows only what it reads from the file, so this tells a saved alias from
        // one changed merely in the global Session's memory.
        TSession reader;
        reader.SetConfigFilePath(configPath);
        reader.Open();
        EXPECT_EQ(reader.AliasPath(kTablesAlias), tablesFolder());
        EXPECT_EQ(reader.AliasDriver(kTablesAlias), QStringLiteral("Paradox"));
    }

    QTemporaryDir dir;
    QString configPath;
};

// The configuration found at start, and what start-up leaves.
struct Found {
    const char* name;
    // Called with the configuration's path before the splash is made. A case that writes nothing
    // stands for a first start.
    std::function<void(const QString& path)> prepare;
};

class SplashStart : public Splash, public testing::WithParamInterface<Found> {};

TEST_P(SplashStart, PointsTheAliasAtTheTablesFolderAndRegistersThePassword)
{
    // The file has to be in place before CreateForm(), since the session is configured while the
    // form is being made.
    GetParam().prepare(configPath);
    Application->CreateForm(FSplash); // no message box may appear
    ASSERT_NE(FSplash, nullptr);
    EXPECT_EQ(Application->MainForm(), FSplash);
    EXPECT_TRUE(Session.Active());
    EXPECT_EQ(Session.AliasPath(kTablesAlias), tablesFolder());
    EXPECT_EQ(Session.AliasDriver(kTablesAlias), QStringLiteral("Paradox"));
    // Comparing with a list of one also rules out a password registered twice or an extra one
    // beside it.
    EXPECT_EQ(Session.Passwords(), QStringList{TablePasswordSetting()});
    expectAliasSaved();
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, SplashStart,
    testing::Values(
        Found{"FirstStartWithoutAlias", [](const QString&) {}},
        Found{"FolderMovedSinceLastRun",
              [](const QString& path) {
                  // The saved file names a folder that is no longer the right one, so start-up has
                  // to replace the alias's path and save it again.
                  writeFile(path, savedConfiguration(path, QStringLiteral("/opt/antigo/"), QStringLiteral("Paradox")));
              }},
        Found{"SameNameElsewhereWithAnotherDriver",
              [](const QString& path) {
                  // Here both the path and the driver differ from what is wanted, so correcting
                  // the path alone would fail the driver checks.
                  writeFile(path, savedConfiguration(path, QStringLiteral("C:\\LIVRO\\"), QStringLiteral("dBASE")));
              }},
        Found{"CorruptFile", [](const QString& path) { writeFile(path, QByteArray("\x00\xff{{ não é json", 17)); }},
        Found{"TruncatedFile",
              [](const QString& path) {
                  const QByteArray whole =
                      savedConfiguration(path, QStringLiteral("/opt/antigo/"), QStringLiteral("Paradox"));
                  // Half of a valid file is kept: of 200 bytes, the first 100. The beginning looks
                  // right and the end is missing, unlike the corrupt case, which is wrong from its
                  // first byte.
                  writeFile(path, whole.left(whole.size() / 2));
              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Splash, UnwritableConfigurationIsShownAndStartUpGoesOn)
{
    // The configuration's folder would have to be made inside a plain file.
    writeFile(dir.filePath(QStringLiteral("blocked")), "not a folder");
    configPath = dir.filePath(QStringLiteral("blocked/engine.cfg"));
    // SetUp() has already given Session the writable path, so changing configPath alone would not
    // reach it.
    Session.SetConfigFilePath(configPath);
    QString error;
    try {
        // A probe session fails in the same way first, which yields the exact message to expect
        // without copying its wording here.
        TSession probe;
        probe.SetConfigFilePath(configPath);
        probe.SaveConfigFile();
    } catch (const EDatabaseError& e) {
        error = e.Message();
    }
    // Were the save to succeed, there would be no failure to test, so the test stops here.
    ASSERT_FALSE(error.isEmpty());

    MessageBoxScript boxes;
    boxes.Expect(error, exeTitle(), MB_OK | MB_ICONERROR);
    Application->CreateForm(FSplash);
    boxes.Verify();
    ASSERT_NE(FSplash, nullptr);
    EXPECT_EQ(Application->MainForm(), FSplash);
    // The error is shown but does not stop the form from being made, and the splash still counts
    // down to the hand-off.
    EXPECT_TRUE(FSplash->Timer1->isActive());
    EXPECT_TRUE(Session.Passwords().isEmpty()); // the steps after the failure did not run
}

TEST_F(Splash, TimerCountsEightSecondsFromCreation)
{
    Application->CreateForm(FSplash);
    EXPECT_TRUE(FSplash->Timer1->isActive());
    EXPECT_EQ(FSplash->Timer1->interval(), 8000);
    // Of 8000 ms more than 7000 must remain, which leaves a second for a slow machine and still
    // shows that the count began with the creation.
    EXPECT_GT(FSplash->Timer1->remainingTime(), 7000);
}

TEST_F(Splash, ClosingTheProgramDuringTheSplashEndsIt)
{
    Application->CreateForm(FSplash);
    FSplash->Show();
    // The splash is the application's main form at this point, so the close request reaches it
    // before any login window exists.
    Application->RequestClose();
    EXPECT_TRUE(Application->Terminated());
}

} // namespace
