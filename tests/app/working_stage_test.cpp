// After the login: the data module as the application's main form, a data
// module that fails to open, and the main window's commands on real tables.

#include "window_wait.h"
#include "message_box_script.h"
#include "start_up_road.h"

#include "app/exit_dialog.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "company/company_window.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/screen.h"
#include "platform/errors/errors.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_password.h"
#include "reports/opening_term_window.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kWrong = QStringLiteral("Senha incorreta...Tente novamente.");
const QString kErrorTitle = QStringLiteral("Alvorenta - Erro");

// Tests that begin from a finished login. Input goes through the real login window as key presses,
// so each test also runs the code that creates the data module and the main window.
class WorkingStage : public StartUpRoad {
protected:
    // Returns void because ASSERT_* needs it. A failed assertion leaves only this method, not the
    // test that called it.
    void logIn()
    {
        reachLogin({QStringLiteral("segredo")});
        type(QStringLiteral("segredo"), Qt::Key_Return);
        ASSERT_NE(FPrin, nullptr);
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
    }
};

TEST_F(WorkingStage, DataModuleIsTheMainFormAndClosingTheProgramEndsItAtOnce)
{
    logIn();
    EXPECT_TRUE(loginGone());
    ASSERT_NE(FTabelas, nullptr);
    EXPECT_EQ(Application->MainForm(), FTabelas);
    EXPECT_TRUE(FTabelas->LancamentoTbl->Active());

    // Cleared first, so that a non-null pointer after RequestClose() can only mean that the
    // request created the exit dialog.
    FSaida = nullptr;
    Application->RequestClose();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(FSaida, nullptr); // no exit dialog
}

// Commands that open a window by create-once-and-show, and its reference.
struct OpenCommand {
    const char* name;
    // A pointer to member, since the parameters are built before any main window exists; the test
    // applies it to the live FPrin after logging in.
    QAction* TFPrin::*item;
    // A function rather than a pointer, so the global is read at the time of the call: the window
    // it names is created only by the command.
    std::function<TForm*()> window;
};

class OpensOnce : public WorkingStage, public testing::WithParamInterface<OpenCommand> {};

TEST_P(OpensOnce, SecondRequestShowsTheSameWindowAndTheMainWindowIsDisabledMeanwhile)
{
    logIn();
    QAction* item = FPrin->*GetParam().item;
    item->trigger();
    TForm* first = GetParam().window();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(WaitForActiveWindow(first));
    EXPECT_FALSE(FPrin->Enabled());
    first->Close();
    EXPECT_TRUE(FPrin->Enabled());

    item->trigger();
    // The same address after Close() shows that closing kept the window and that the second
    // trigger reused it.
    EXPECT_EQ(GetParam().window(), first);
    EXPECT_TRUE(first->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Commands, OpensOnce,
                         testing::Values(OpenCommand{"Cadastro", &TFPrin::Empresa1,
                                                     [] { return static_cast<TForm*>(FEmpresa); }},
                                         OpenCommand{"TermoDeAbertura", &TFPrin::TermodeAbertura1,
                                                     [] { return static_cast<TForm*>(FTermoAber); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkingStage, ReindexaAsksFirstAndShowsNoHourglass)
{
    logIn();
    MessageBoxScript boxes;
    // Both answers are queued before the trigger, because the boxes come up while trigger() is
    // still running. IDNO to the first leads to the second, which reports that nothing was done.
    boxes.Expect(QStringLiteral("Confirma a Reindexação?"), QStringLiteral("Alvorenta - Confirmação"),
                 MB_YESNO | MB_ICONQUESTION, IDNO);
    boxes.Expect(QStringLiteral("Reindexação não ocorrida."), QStringLiteral("Alvorenta - Informação"),
                 MB_OK | MB_ICONINFORMATION);
    FPrin->Reindexa1->trigger();
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// Ways the entries table fails to open at login.
struct Broken {
    const char* name;
    // Receives the full path of the entries file. It runs once the login window is up and before
    // the password is typed, so the damage is met when the data module opens.
    std::function<void(const QString& file)> breakIt;
};

// These tests call reachLogin() themselves, since logIn() asserts that the main window appears.
class DataModuleFails : public WorkingStage, public testing::WithParamInterface<Broken> {};

TEST_P(DataModuleFails, ErrorIsShownTheLoginStaysAndConfirmaRetries)
{
    reachLogin({QStringLiteral("segredo")});
    const QString file = QDir(dir.path()).filePath(kMovtosFile);
    // Idle files kept open by the pool are let go first, so that the change on disk is what the
    // next opening meets.
    ReleaseIdleTableFiles();
    GetParam().breakIt(file);
    // Taken from a real failed opening, so one test serves every kind of damage without repeating
    // the engine's wording. If it stays empty, the table still opened and the case proves nothing.
    QString error; // what opening the broken table says
    try {
        TTable probe;
        probe.SetDatabaseName(kTablesAlias);
        probe.SetTableName(kMovtosFile);
        probe.Open();
    } catch (const EDatabaseError& e) {
        error = e.Message();
    }
    ASSERT_FALSE(error.isEmpty());

    MessageBoxScript boxes;
    // This box is titled with the executable's base name, not with kErrorTitle as the wrong
    // password box is.
    boxes.Expect(error, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(), MB_OK | MB_ICONERROR);
    type(QStringLiteral("segredo"), Qt::Key_Return);
    boxes.Verify();
    EXPECT_EQ(FTabelas, nullptr);
    EXPECT_EQ(FPrin, nullptr);
    EXPECT_FALSE(loginGone());
    EXPECT_TRUE(FSenha->isVisible());
    EXPECT_EQ(Screen->Cursor(), crDefault); // ready for another try

    // The failure did not count: three wrong passwords still only warn.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // One box is queued for each wrong password. Had the failed opening counted as an attempt,
        // the third pass here would be the fourth.
        boxes.Expect(kWrong, kErrorTitle, MB_OK | MB_ICONERROR);
        type(QStringLiteral("errada"), Qt::Key_Return);
    }
    boxes.Verify();
    EXPECT_FALSE(Application->Terminated());

    // Mended, the same box tries again from the start.
    QFile::remove(file);
    // Made anew with the expected layout and the current password setting. For MissingFile the
    // removal just before finds nothing and simply returns false.
    TableFile::create(file, MovtosLayout(), TablePasswordSetting());
    QTest::keyClicks(FSenha->Edit1, QStringLiteral("segredo"));
    QTest::keyClick(FSenha->Edit1, Qt::Key_Return);
    ASSERT_NE(FPrin, nullptr);
    EXPECT_TRUE(FPrin->isVisible());
    EXPECT_TRUE(loginGone());
}

INSTANTIATE_TEST_SUITE_P(Tables, DataModuleFails,
                         testing::Values(Broken{"MissingFile", [](const QString& file) { QFile::remove(file); }},
                                         Broken{"KeyedWithAnotherPassword",
                                                [](const QString& file) {
                                                    QFile::remove(file);
                                                    // The layout is right and only the password differs,
                                                    // so the opening fails on the key and not on a
                                                    // missing file or field.
                                                    TableFile::create(file, MovtosLayout(),
                                                                      QStringLiteral("outra-senha"));
                                                }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
