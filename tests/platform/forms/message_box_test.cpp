// The real modal box: its Portuguese buttons, Enter presses the default
// (the first of two), Esc the other one (or OK, the only one).

#include "platform/forms/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The flags field holds only the button set, because the test adds the icon flag itself. The
// buttons must be listed in sorted order with their mnemonic ampersands, as the shown texts are
// sorted before the comparison.
struct BoxCase {
    const char* name;
    int flags;
    QStringList buttons; // sorted
    Qt::Key key;
    int answer;
};

class ModalMessageBox : public testing::TestWithParam<BoxCase> {};

TEST_P(ModalMessageBox, AnswersWithTheButtonTheKeyPresses)
{
    const BoxCase& c = GetParam();
    QStringList shown;
    bool boxShown = false;
    // The call below blocks until the box closes, so the key press is queued first and runs inside
    // the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxShown = true;
        // The texts are read before the key click, since that click ends the box.
        for (const QAbstractButton* button : box->buttons())
            shown << button->text();
        QTest::keyClick(box, c.key);
    });
    EXPECT_EQ(ShowModalMessageBox(QStringLiteral("Confirma?"), QStringLiteral("Alvorenta"), c.flags | MB_ICONQUESTION),
              c.answer);
    ASSERT_TRUE(boxShown);
    // The platform style decides the order of the buttons, so sorting keeps the comparison
    // independent of it.
    shown.sort();
    EXPECT_EQ(shown, c.buttons);
}

const BoxCase kBoxCases[] = {
    {"YesNoEnter", MB_YESNO, {"&Não", "&Sim"}, Qt::Key_Return, IDYES},
    {"YesNoEsc", MB_YESNO, {"&Não", "&Sim"}, Qt::Key_Escape, IDNO},
    {"OkCancelEnter", MB_OKCANCEL, {"Cancelar", "OK"}, Qt::Key_Return, IDOK},
    {"OkCancelEsc", MB_OKCANCEL, {"Cancelar", "OK"}, Qt::Key_Escape, IDCANCEL},
    {"OkEsc", MB_OK, {"OK"}, Qt::Key_Escape, IDOK},
};

INSTANTIATE_TEST_SUITE_P(Boxes, ModalMessageBox, testing::ValuesIn(kBoxCases),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

} // namespace
