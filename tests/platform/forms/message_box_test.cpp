// The real modal box: its Portuguese buttons, Enter presses the default
// (the first of two), Esc the other one (or OK, the only one); a box whose
// window is destroyed while it is up goes with it and answers as Esc.

#include "platform/forms/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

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

// The Reindexa boxes: a short text under a longer title. The box is wide
// enough for the title in a bold font a quarter larger than its own, beside
// four title-bar buttons, so no window manager cuts it.
TEST(ModalMessageBoxWidth, RoomForTheWholeTitle)
{
    const QString title = QStringLiteral("Alvorenta - Confirmação");
    int width = 0;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    ShowModalMessageBox(QStringLiteral("Confirma a Reindexação?"), title, MB_YESNO | MB_ICONQUESTION);
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(title);
    EXPECT_GE(width, titleWidth * 5 / 4 + 4 * 24);

    // A long text keeps the width it needs: a path, which cannot wrap,
    // shows whole.
    const QString text =
        QStringLiteral("A pasta /home/ana/empresas/alvorenta-comercio-de-papelaria-ltda/2024/nao-existe não existe.");
    int room = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            room = label->contentsRect().width();
            needed = label->fontMetrics().boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).width();
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    ShowModalMessageBox(text, QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    EXPECT_GT(room, 0);
    EXPECT_LE(needed, room);
}

struct GoneCase {
    const char* name;
    int flags;
    int answer; // what Esc would have answered
};

class BoxOverAWindowThatGoes : public testing::TestWithParam<GoneCase> {};

// A window released while its box is up (the splash's timer hands over
// during a box) is destroyed from inside the box's own loop.
TEST_P(BoxOverAWindowThatGoes, ClosesWithItAndAnswersAsEsc)
{
    auto* window = new QWidget;
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    bool boxShown = false;
    QTimer::singleShot(0, [&] {
        boxShown = QApplication::activeModalWidget() != nullptr;
        window->deleteLater();
    });
    const QPointer<QWidget> watched(window);
    EXPECT_EQ(ShowModalMessageBox(QStringLiteral("Aviso"), QStringLiteral("Alvorenta"), GetParam().flags),
              GetParam().answer);
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

const GoneCase kGoneCases[] = {
    {"YesNo", MB_YESNO | MB_ICONQUESTION, IDNO},
    {"OkCancel", MB_OKCANCEL | MB_ICONWARNING, IDCANCEL},
    {"Ok", MB_OK | MB_ICONERROR, IDOK},
};

INSTANTIATE_TEST_SUITE_P(Boxes, BoxOverAWindowThatGoes, testing::ValuesIn(kGoneCases),
                         [](const testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

} // namespace
