// The form base: focus movement, key preview, default and cancel buttons,
// activation and the screen cursor.

#include "platform/forms/application.h"
#include "platform/forms/bit_btn.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/forms/speed_button.h"
#include "platform/forms/virtual_keys.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Three edit boxes with a flat button (no tab stop) and a disabled box in
// between; it records the keys its key-down event sees and swallows F2.
class TFKeys : public TForm {
public:
    // Children are created in the order the focus is to visit them, since Qt appends each new
    // child to the window's focus chain. Creating one elsewhere changes what the focus cases
    // expect.
    TFKeys()
    {
        resize(300, 200);
        edit1 = new QLineEdit(this);
        button = new TSpeedButton(this);
        edit2 = new QLineEdit(this);
        disabled = new QLineEdit(this);
        disabled->setEnabled(false);
        edit3 = new QLineEdit(this);
        ok = new TBitBtn(this);
        ok->SetDefault(true);
        cancel = new TBitBtn(this);
        cancel->SetCancel(true);
        int y = 0;
        // y grows before each use, so the first control sits at 25 and the seventh at 175. With a
        // height of 22 that ends at 197, inside the 200 of the form.
        for (QWidget* w : std::initializer_list<QWidget*>{edit1, button, edit2, disabled, edit3, ok, cancel})
            w->setGeometry(0, y += 25, 100, 22);
        // Without a focus policy neither button is a stop, so a forward move from edit3 goes past
        // both and wraps to edit1.
        ok->setFocusPolicy(Qt::NoFocus);
        cancel->setFocusPolicy(Qt::NoFocus);
    }

    QLineEdit* edit1;
    TSpeedButton* button;
    QLineEdit* edit2;
    QLineEdit* disabled;
    QLineEdit* edit3;
    TBitBtn* ok;
    TBitBtn* cancel;
    // Virtual key codes in order of arrival, including a key that is swallowed afterwards.
    QList<int> seen;
    int activations = 0;

protected:
    void FormKeyDown(int& key, Qt::KeyboardModifiers) override
    {
        seen.append(key);
        // key is a reference: setting it to zero tells the form to drop the key. It is recorded
        // first, so F2 still appears in seen.
        if (key == VK_F1 + 1)
            key = 0;
    }
    void FormActivate() override { ++activations; }
};

class FormBase : public testing::Test {
protected:
    // QApplication::focusWidget() answers only for the active window, so each test waits for
    // activation. If that fails, the assertion here keeps the test body from running.
    void SetUp() override
    {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // gtest builds a new fixture for each test, so seen and activations start fresh every time.
    TFKeys form;
};

struct FocusMove {
    // Becomes the end of the test's name, so it has to be unique in the list and hold no spaces.
    const char* name;
    int from; // 1, 2 or 3: the edit box with the focus
    bool previous;
    int to;
};

class FocusChain : public FormBase, public testing::WithParamInterface<FocusMove> {
protected:
    QLineEdit* edit(int n) { return n == 1 ? form.edit1 : n == 2 ? form.edit2 : form.edit3; }
};

TEST_P(FocusChain, MovesToTheNextTabStopWrappingAtTheEnds)
{
    edit(GetParam().from)->setFocus();
    form.SelectNextControl(GetParam().previous ? TForm::FocusDirection::Backward : TForm::FocusDirection::Forward);
    EXPECT_EQ(QApplication::focusWidget(), edit(GetParam().to));
}

// Going back from edit1 passes cancel and ok before it lands on edit3; going back from edit3
// passes the disabled box and lands on edit2.
INSTANTIATE_TEST_SUITE_P(Moves, FocusChain,
                         testing::Values(FocusMove{"ForwardSkipsFlatButton", 1, false, 2},
                                         FocusMove{"ForwardSkipsDisabledBox", 2, false, 3},
                                         FocusMove{"ForwardWrapsToFirst", 3, false, 1},
                                         FocusMove{"BackWrapsToLast", 1, true, 3},
                                         FocusMove{"BackSkipsDisabledBox", 3, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormBase, KeyPreviewSeesKeysFirstAndPassesThemOn)
{
    form.edit1->setFocus();
    QTest::keyClick(form.edit1, Qt::Key_A);
    EXPECT_TRUE(form.seen.isEmpty()); // preview off

    form.SetKeyPreview(true);
    QTest::keyClick(form.edit1, Qt::Key_B);
    QTest::keyClick(form.edit1, Qt::Key_F2); // swallowed by the form
    QTest::keyClick(form.edit1, Qt::Key_Down, Qt::ShiftModifier);
    // The key-down event gets the key's code, not its character: 'B' is recorded though the box
    // receives "b", and Shift leaves VK_DOWN as it is. A is missing because it came before the
    // preview was on.
    EXPECT_EQ(form.seen, (QList<int>{'B', VK_F1 + 1, VK_DOWN}));
    // The "a" was typed with the preview off; the "b" went through the form's handler and still
    // reached the box.
    EXPECT_EQ(form.edit1->text(), QStringLiteral("ab"));
}

TEST_F(FormBase, EnterPressesTheDefaultButtonAndEscTheCancelButton)
{
    QSignalSpy okClicks(form.ok, &TBitBtn::clicked);
    QSignalSpy cancelClicks(form.cancel, &TBitBtn::clicked);
    form.edit2->setFocus();
    QTest::keyClick(form.edit2, Qt::Key_Return);
    // Return and the keypad's Enter are different keys in Qt; both must press the default button,
    // hence two clicks.
    QTest::keyClick(form.edit2, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form.edit2, Qt::Key_Escape);
    EXPECT_EQ(okClicks.count(), 2);
    EXPECT_EQ(cancelClicks.count(), 1);

    form.ok->setEnabled(false); // a disabled default button is not pressed
    QTest::keyClick(form.edit2, Qt::Key_Return);
    EXPECT_EQ(okClicks.count(), 2);
}

// A box and two buttons that take the focus, in a form whose key preview
// moves the focus on at Enter, as the windows with Enter to the next box do.
class TFButtons : public TForm {
public:
    TFButtons()
    {
        resize(300, 120);
        SetKeyPreview(true);
        // The creation order makes the focus cycle box, first, second and back to the box, which
        // focusAfter counts on.
        edit = new QLineEdit(this);
        first = new TBitBtn(this);
        second = new TBitBtn(this);
        edit->setGeometry(0, 0, 100, 22);
        first->setGeometry(0, 30, 100, 25);
        second->setGeometry(0, 60, 100, 25);
    }

    QLineEdit* edit;
    TBitBtn* first;
    TBitBtn* second;

protected:
    void FormKeyDown(int& key, Qt::KeyboardModifiers) override
    {
        // The key is not set to zero, so Enter goes on to be handled after the focus has already
        // moved.
        if (key == VK_RETURN)
            SelectNextControl(FocusDirection::Forward);
    }
};

struct EnterCase {
    const char* name;
    // An index into the controls array of the test, as is focusAfter.
    int focus;       // 0: the box, 1 and 2: the buttons
    int firstClicks; // what Enter there presses
    int secondClicks;
    int focusAfter; // where the focus moved
};

class EnterOnAButton : public testing::TestWithParam<EnterCase> {};

// The form's handler moves the focus before Enter presses anything. With the focus on first, it is
// on second by the time the press is decided, yet first must get the click and second none.
TEST_P(EnterOnAButton, PressesTheButtonThatHadTheFocus)
{
    TFButtons form;
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QWidget* const controls[] = {form.edit, form.first, form.second};
    QSignalSpy first(form.first, &TBitBtn::clicked);
    QSignalSpy second(form.second, &TBitBtn::clicked);
    controls[GetParam().focus]->setFocus();
    QTest::keyClick(controls[GetParam().focus], Qt::Key_Return);
    EXPECT_EQ(first.count(), GetParam().firstClicks);
    EXPECT_EQ(second.count(), GetParam().secondClicks);
    EXPECT_EQ(QApplication::focusWidget(), controls[GetParam().focusAfter]);
}

// From the box the focus lands on first, which must not be pressed by that same Enter. From second
// it wraps round to the box, index 0.
INSTANTIATE_TEST_SUITE_P(Focus, EnterOnAButton,
                         testing::Values(EnterCase{"BoxMovesOnPressingNothing", 0, 0, 0, 1},
                                         EnterCase{"FirstButtonIsPressed", 1, 1, 0, 2},
                                         EnterCase{"SecondButtonIsPressed", 2, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormBase, ActivationRunsWhenTheFormBecomesTheActiveFormAgain)
{
    // The one activation so far comes from the Show() in SetUp.
    EXPECT_EQ(form.activations, 1);
    // A second form with its own counter; while it is active, the first is no longer the active
    // form, so its return counts.
    TFKeys other;
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.activations, 2);

    // A window that is not a form (a message box) coming and going is no
    // new activation.
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    box.close();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The window did lose and regain activation, but no other form was active in between, so the
    // count stays at 2.
    EXPECT_EQ(form.activations, 2);
}

TEST(ScreenCursor, HourglassIsOneLevelNeverStacked)
{
    // Qt keeps override cursors on a stack. If each call pushed one, the single crDefault below
    // would remove only the upper hourglass and leave the other showing.
    Screen->SetCursor(crHourGlass);
    Screen->SetCursor(crHourGlass);
    // Fatal on failure, because the next line dereferences the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

} // namespace
