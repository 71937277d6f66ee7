// The main window, the exit dialog and the about window, driven as a person
// would: menu commands, toolbar buttons, the close box, Enter and Esc.

#include "window_wait.h"
#include "app/about_window.h"
#include "app/exit_dialog.h"
#include "app/main_window.h"
#include "message_box_script.h"
#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/radio_group.h"
#include "platform/forms/screen.h"
#include "platform/forms/speed_button.h"
#include "platform/os/session_end.h"
#include "window_behaviours/main_window_ref.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Records the requests; `sent` says whether a request gets through, and
// `refuse` is how the system turns the last one down later.
class RecordingSessionEnd : public SessionEndService {
public:
    bool RequestReboot(SessionEndRefused refused) override { return record(QStringLiteral("reboot"), refused); }
    bool RequestPowerOff(SessionEndRefused refused) override { return record(QStringLiteral("poweroff"), refused); }
    void refuse(const QString& reason) { m_refused(reason); }
    QStringList requests;
    bool sent = true;

private:
    bool record(const QString& request, SessionEndRefused refused)
    {
        requests << request;
        m_refused = std::move(refused);
        return sent;
    }
    SessionEndRefused m_refused;
};

class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        SetSessionEndService(&sessionEnd);
        FSaida = nullptr;
        FSobre = nullptr;
        FPrin = MakeForm<TFPrin>();
        FPrin->Show();
        ASSERT_TRUE(WaitForActiveWindow(FPrin));
    }
    void TearDown() override
    {
        SetSessionEndService(nullptr);
        delete FSobre;
        FSobre = nullptr;
        delete FPrin;
        FPrin = nullptr;
    }

    // Waits for the dialog a command opened to become the active window.
    TFSaida* activeExitDialog()
    {
        EXPECT_NE(FSaida, nullptr);
        if (FSaida) {
            EXPECT_TRUE(WaitForActiveWindow(FSaida));
        }
        return FSaida;
    }

    // Lets a released dialog go.
    static void finishMessage() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    RecordingSessionEnd sessionEnd;
};

// The four menus of the design, then "A&juda" with the manual.
TEST_F(MainWindow, OpensMaximizedWithItsMenus)
{
    EXPECT_TRUE(FPrin->windowState() & Qt::WindowMaximized);
    QStringList menus;
    for (QAction* action : FPrin->MainMenu1->actions())
        menus << action->text();
    EXPECT_EQ(menus,
              (QStringList{QStringLiteral("&Empresa"), QStringLiteral("&Lançamentos"), QStringLiteral("&Relatórios"),
                           QStringLiteral("&Utilitários"), QStringLiteral("A&juda")}));
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(MainWindow, SairAndTheDoorButtonOpenANewDialogEachTimeWithTheFirstOption)
{
    FPrin->Sair1->trigger();
    TFSaida* first = activeExitDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->RadioGroup1->ItemIndex(), 0);
    EXPECT_FALSE(FPrin->Enabled());  // disabled while the dialog is active
    EXPECT_TRUE(FPrin->isVisible()); // and visible behind it

    QTest::mouseClick(first->RadioGroup1->Button(2), Qt::LeftButton);
    EXPECT_EQ(first->RadioGroup1->ItemIndex(), 2);
    QPointer<TFSaida> gone = first;
    QTest::mouseClick(first->BitBtn2, Qt::LeftButton); // "Cance&la"
    finishMessage();
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(FPrin->isVisible());
    EXPECT_TRUE(FPrin->Enabled());

    QTest::mouseClick(FPrin->SpeedButton3, Qt::LeftButton); // the door
    TFSaida* second = activeExitDialog();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(sessionEnd.requests.isEmpty());
}

TEST_F(MainWindow, CloseBoxHidesTheMainWindowUntilTheDialogIsCancelled)
{
    FPrin->Close();
    EXPECT_FALSE(FPrin->isVisible());
    TFSaida* dialog = activeExitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Application->Terminated());

    dialog->Close(); // the dialog's own close box acts like "Cance&la"
    finishMessage();
    EXPECT_TRUE(FPrin->isVisible());
    EXPECT_TRUE(FPrin->Enabled());
}

TEST_F(MainWindow, WhileTheDialogIsActiveMenuAndToolbarTakeNoInput)
{
    FPrin->Sair1->trigger();
    TFSaida* dialog = activeExitDialog();
    ASSERT_NE(dialog, nullptr);

    QTest::mouseClick(FPrin->SpeedButton3, Qt::LeftButton);
    const QRect menuItem = FPrin->MainMenu1->actionGeometry(FPrin->MainMenu1->actions().first());
    QTest::mouseClick(FPrin->MainMenu1, Qt::LeftButton, {}, menuItem.center());
    EXPECT_FALSE(FPrin->Cadastro1->isVisible());
    EXPECT_EQ(FSaida, dialog); // no second dialog
}

TEST_F(MainWindow, EnterConfirmsEscCancels)
{
    FPrin->Sair1->trigger();
    TFSaida* dialog = activeExitDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->RadioGroup1->Button(0)->setFocus();

    QTest::keyClick(dialog->RadioGroup1->Button(0), Qt::Key_Escape);
    finishMessage();
    EXPECT_EQ(FSaida, dialog);     // the reference is never cleared...
    EXPECT_TRUE(FPrin->Enabled()); // ...but the dialog is gone and the main window back

    FPrin->Sair1->trigger();
    dialog = activeExitDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_TRUE(Application->Terminated());
}

struct ExitChoice {
    const char* name;
    int index;
    bool ends;             // the program ends
    const char* requested; // what the operating system is asked, or nullptr
};

class ExitChoices : public MainWindow, public testing::WithParamInterface<ExitChoice> {};

TEST_P(ExitChoices, ConfirmCarriesOutTheChoiceAndNothingElse)
{
    FPrin->Sair1->trigger();
    TFSaida* dialog = activeExitDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->RadioGroup1->Button(GetParam().index), Qt::LeftButton);
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); // "&Confirma"
    finishMessage();

    EXPECT_EQ(Application->Terminated(), GetParam().ends);
    EXPECT_EQ(sessionEnd.requests,
              GetParam().requested ? QStringList{QString::fromLatin1(GetParam().requested)} : QStringList{});
    // No close event ran: the dialog is still up and the main window disabled.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(FPrin->Enabled());
    EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Choices, ExitChoices,
                         testing::Values(ExitChoice{"CloseProgram", 0, true, nullptr},
                                         ExitChoice{"Restart", 1, false, "reboot"},
                                         ExitChoice{"ShutDown", 2, false, "poweroff"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The system turning the request down later, or not reachable at all: an
// error box says so, and the dialog stays with the choice still selected.
TEST_F(MainWindow, ARefusedRestartOrShutDownSaysSo)
{
    const struct {
        int index;
        bool sent;
        const char* message;
    } cases[] = {
        {1, true, "O sistema não permitiu reiniciar o computador.\n\nInteractive authentication required."},
        {2, false,
         "O sistema não permitiu desligar o computador.\n\nO serviço de sessão do sistema (systemd-logind) não pôde "
         "ser chamado."},
    };
    FPrin->Sair1->trigger();
    TFSaida* dialog = activeExitDialog();
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        sessionEnd.sent = c.sent;
        MessageBoxScript boxes;
        boxes.Expect(QString::fromUtf8(c.message), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
        QTest::mouseClick(dialog->RadioGroup1->Button(c.index), Qt::LeftButton);
        QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
        if (c.sent)
            sessionEnd.refuse(QStringLiteral("Interactive authentication required."));
        boxes.Verify();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->RadioGroup1->ItemIndex(), c.index);
        EXPECT_FALSE(Application->Terminated());
    }
}

// While the exit dialog keeps the main window disabled, the main window's
// close box does nothing, and no request ever opens a second dialog.
TEST_F(MainWindow, OneExitDialogAtATimeAndNoCloseBoxWhileDisabled)
{
    FPrin->Sair1->trigger();
    TFSaida* dialog = activeExitDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(FPrin->Enabled());
    FPrin->close(); // what the close box sends
    EXPECT_TRUE(FPrin->isVisible());
    EXPECT_EQ(FSaida, dialog);

    FPrin->SetEnabled(true); // as the close of another sub-window does
    FPrin->SpeedButton3->click();
    FPrin->close();
    finishMessage();
    EXPECT_EQ(FSaida, dialog);
    int dialogs = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        dialogs += qobject_cast<TFSaida*>(window) != nullptr;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(MainWindow, AboutWindowIsMadeOnceAndLeavesTheMainWindowAsItWas)
{
    FPrin->Sobre1->trigger();
    ASSERT_NE(FSobre, nullptr);
    TFSobre* first = FSobre;
    ASSERT_TRUE(WaitForActiveWindow(FSobre));
    EXPECT_TRUE(FPrin->Enabled());
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(FSobre->Memo1->isReadOnly());
    EXPECT_TRUE(FSobre->Memo1->toPlainText().startsWith(QStringLiteral("\n\n\n\nEste programa")));

    QTest::mouseClick(FSobre->BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(FSobre->isVisible());
    EXPECT_TRUE(FPrin->Enabled());

    FPrin->Sobre1->trigger();
    EXPECT_EQ(FSobre, first);
    EXPECT_TRUE(FSobre->isVisible());
}

// The windows opened from the main window reach it through its reference:
// set as it is made, empty once it is destroyed (never a dangling window).
TEST(MainWindowReference, IsTheMainWindowFromItsMakingToItsEnd)
{
    auto* window = MakeForm<TFPrin>();
    EXPECT_EQ(MainWindowForm(), window);
    delete window;
    EXPECT_EQ(MainWindowForm(), nullptr);
}

} // namespace
