// Create-once-and-show, the busy cursor and the sub-window protocol as
// windows carry them out in their events.

#include "window_behaviours/open_window.h"
#include "window_behaviours/sub_window.h"
#include "window_wait.h"

#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/errors/errors.h"

#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

TForm* FMain = nullptr; // stands for the main window

// A sub-window following both halves of the protocol, with a text box whose
// contents must survive closing and opening again.
class TFSub : public TForm {
public:
    TFSub()
    {
        ++made;
        resize(200, 100);
        edit = new QLineEdit(this);
    }
    QLineEdit* edit;
    static inline int made = 0;

protected:
    void FormShow() override { Screen->SetCursor(crDefault); }
    void FormActivate() override
    {
        TakeCaptionAndIcon(this, FMain);
        DisableMainWindow(FMain);
    }
    void FormClose(TCloseAction&) override { EnableMainWindow(FMain); }
};
TFSub* FSub = nullptr;
TFSub* FSub2 = nullptr;

class TFBroken : public TForm {
public:
    TFBroken() { throw EDatabaseError(QStringLiteral("Table not found.")); }
};
TFBroken* FBroken = nullptr;

class SubWindows : public testing::Test {
protected:
    void SetUp() override
    {
        main.SetCaption(QStringLiteral("Alvorenta - Livro Caixa     Ver 1.0"));
        main.resize(300, 200);
        main.Show();
        ASSERT_TRUE(WaitForActiveWindow(&main));
        FMain = &main;
        FSub = FSub2 = nullptr;
        TFSub::made = 0;
    }
    void TearDown() override
    {
        delete FSub;
        delete FSub2;
        FMain = nullptr;
    }
    TForm main;
};

TEST_F(SubWindows, SecondRequestShowsTheSameWindowWithItsContents)
{
    CreateOnceAndShow(FSub, &main);
    ASSERT_NE(FSub, nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault); // the show event ended the hourglass
    TFSub* first = FSub;
    QTest::keyClicks(FSub->edit, QStringLiteral("Padaria"));
    FSub->Close();
    EXPECT_FALSE(FSub->isVisible());

    CreateOnceAndShow(FSub, &main);
    EXPECT_EQ(FSub, first);
    EXPECT_EQ(TFSub::made, 1);
    EXPECT_TRUE(FSub->isVisible());
    EXPECT_EQ(FSub->edit->text(), QStringLiteral("Padaria"));
}

TEST_F(SubWindows, FailedCreationLeavesTheReferenceEmptyAndTheArrow)
{
    EXPECT_THROW(CreateOnceAndShow(FBroken, &main), EDatabaseError);
    EXPECT_EQ(FBroken, nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

// A window already on show runs no show event; the arrow comes back anyway.
TEST_F(SubWindows, RequestForAVisibleWindowLeavesTheArrow)
{
    CreateOnceAndShow(FSub, &main);
    ASSERT_TRUE(WaitForActiveWindow(FSub));
    main.activateWindow();
    ASSERT_TRUE(WaitForActiveWindow(&main));
    CreateOnceAndShow(FSub, &main);
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(WaitForActiveWindow(FSub)) << "it comes to the front";
}

// The window manager keeps the window above the main window, which lends it
// neither its enabled state nor its place.
TEST_F(SubWindows, WindowStaysAboveTheMainWindowAndWorksWhileItIsDisabled)
{
    CreateOnceAndShow(FSub, &main);
    ASSERT_TRUE(WaitForActiveWindow(FSub));
    ASSERT_NE(FSub->windowHandle(), nullptr);
    EXPECT_EQ(FSub->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_TRUE(FSub->isWindow());
    EXPECT_FALSE(main.Enabled());
    EXPECT_TRUE(FSub->isEnabled());
    EXPECT_TRUE(FSub->edit->isEnabled());
}

TEST_F(SubWindows, ActivationDisablesTheMainWindowAndTakesItsCaption)
{
    CreateOnceAndShow(FSub, &main);
    ASSERT_TRUE(WaitForActiveWindow(FSub));
    EXPECT_FALSE(main.Enabled());
    EXPECT_EQ(FSub->Caption(), main.Caption());

    // Switching to another window and back disables the main window again.
    main.SetEnabled(true);
    TForm other;
    other.Show();
    ASSERT_TRUE(WaitForActiveWindow(&other));
    FSub->Show();
    ASSERT_TRUE(WaitForActiveWindow(FSub));
    EXPECT_FALSE(main.Enabled());

    FSub->Close();
    EXPECT_TRUE(main.Enabled());
}

TEST_F(SubWindows, ClosingOneLeavesTheMainWindowEnabledWhileAnotherIsOpen)
{
    CreateOnceAndShow(FSub, &main);
    ASSERT_TRUE(WaitForActiveWindow(FSub));
    CreateOnceAndShow(FSub2, &main);
    ASSERT_TRUE(WaitForActiveWindow(FSub2));
    FSub2->Close();
    EXPECT_TRUE(FSub->isVisible());
    EXPECT_TRUE(main.Enabled()); // the last window to act decides
}

TEST(BusyCursor, HourglassForTheTaskArrowAfterwardsEvenOnFailure)
{
    try {
        BusyCursor busy;
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
        throw EDatabaseError(QStringLiteral("falhou"));
    } catch (const EDatabaseError&) {
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

} // namespace
