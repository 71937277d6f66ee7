// Enter, Down and Up move the focus through a window's tab order; the key
// still reaches the control that had the focus.

#include "window_behaviours/nav_key.h"
#include "window_wait.h"

#include "platform/forms/form.h"
#include "platform/forms/speed_button.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window routing its keys to HandleNavKey, as the data-entry windows do:
// a spin box, a flat button (no tab stop), and two edit boxes.
class TFNav : public TForm {
public:
    TFNav()
    {
        SetKeyPreview(true);
        resize(200, 160);
        spin = new QSpinBox(this);
        spin->setGeometry(0, 0, 80, 22);
        spin->setValue(5);
        button = new TSpeedButton(this);
        button->setGeometry(0, 30, 25, 25);
        middle = new QLineEdit(QStringLiteral("texto"), this);
        middle->setGeometry(0, 60, 80, 22);
        last = new QLineEdit(this);
        last->setGeometry(0, 90, 80, 22);
    }
    QSpinBox* spin;
    TSpeedButton* button;
    QLineEdit* middle;
    QLineEdit* last;

protected:
    void FormKeyDown(int& key, Qt::KeyboardModifiers) override { HandleNavKey(key, this); }
};

class NavKey : public testing::Test {
protected:
    void SetUp() override
    {
        window.Show();
        ASSERT_TRUE(WaitForActiveWindow(&window));
    }
    // The control of the tab order, 0 to 2.
    QWidget* control(int n)
    {
        return n == 0 ? static_cast<QWidget*>(window.spin) : n == 1 ? window.middle : window.last;
    }
    TFNav window;
};

struct KeyCase {
    const char* name;
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;
};

class NavKeyMoves : public NavKey, public testing::WithParamInterface<KeyCase> {};

TEST_P(NavKeyMoves, MovesTheFocusThroughTheTabOrder)
{
    control(GetParam().from)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(QApplication::focusWidget(), control(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(Keys, NavKeyMoves,
                         testing::Values(KeyCase{"EnterForward", 1, Qt::Key_Return, Qt::NoModifier, 2},
                                         KeyCase{"KeypadEnterForward", 1, Qt::Key_Enter, Qt::KeypadModifier, 2},
                                         KeyCase{"ShiftEnterForward", 0, Qt::Key_Return, Qt::ShiftModifier, 1},
                                         KeyCase{"DownForward", 1, Qt::Key_Down, Qt::NoModifier, 2},
                                         KeyCase{"EnterInLastWrapsToFirst", 2, Qt::Key_Return, Qt::NoModifier, 0},
                                         KeyCase{"DownInLastWrapsToFirst", 2, Qt::Key_Down, Qt::NoModifier, 0},
                                         KeyCase{"UpBack", 2, Qt::Key_Up, Qt::NoModifier, 1},
                                         KeyCase{"UpInFirstWrapsToLast", 0, Qt::Key_Up, Qt::NoModifier, 2},
                                         KeyCase{"OtherKeyStays", 1, Qt::Key_Left, Qt::NoModifier, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavKey, KeyStillReachesTheControlThatHadTheFocus)
{
    // Enter in an edit box: the focus moves on, the box gets its Enter and
    // keeps its text.
    window.middle->setFocus();
    QSignalSpy returns(window.middle, &QLineEdit::returnPressed);
    QTest::keyClick(window.middle, Qt::Key_Return);
    EXPECT_EQ(returns.count(), 1);
    EXPECT_EQ(window.middle->text(), QStringLiteral("texto"));
    EXPECT_EQ(QApplication::focusWidget(), window.last);

    // Up in the spin box: the focus wraps to the last box, and the spin box
    // still steps up.
    window.spin->setFocus();
    QTest::keyClick(window.spin, Qt::Key_Up);
    EXPECT_EQ(window.spin->value(), 6);
    EXPECT_EQ(QApplication::focusWidget(), window.last);
}

} // namespace
