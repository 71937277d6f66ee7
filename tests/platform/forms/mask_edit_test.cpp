// The masked edit box reads every place of its mask, blanks included.

#include "platform/forms/mask_edit.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kDateMask = QStringLiteral("!99/99/9999;1;_");

struct MaskCase {
    const char* name;
    const char* typed;   // keys typed from the start of the box
    const char* setText; // or the text set by the program (nullptr: none)
    const char* text;    // what Text() reads
};

class DateMask : public testing::TestWithParam<MaskCase> {};

TEST_P(DateMask, TextKeepsBlankPlaces)
{
    TMaskEdit edit;
    edit.SetEditMask(kDateMask);
    edit.show();
    edit.setFocus();
    edit.setCursorPosition(0);
    if (GetParam().setText)
        edit.SetText(QString::fromUtf8(GetParam().setText));
    QTest::keyClicks(&edit, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(edit.Text(), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Dates, DateMask,
                         testing::Values(MaskCase{"Untouched", "", nullptr, "  /  /    "},
                                         MaskCase{"WholeDateTyped", "15052001", nullptr, "15/05/2001"},
                                         MaskCase{"DayAndMonthOnly", "1505", nullptr, "15/05/    "},
                                         MaskCase{"LettersRefused", "ab12", nullptr, "12/  /    "},
                                         MaskCase{"SetByProgram", "", "01/02/2001", "01/02/2001"},
                                         MaskCase{"EmptiedByProgram", "", "", "  /  /    "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MaskEdit, WithoutMaskItIsAPlainEditBoxWithMaxLength)
{
    TMaskEdit edit;
    edit.SetMaxLength(4);
    edit.show();
    QTest::keyClicks(&edit, QStringLiteral("123456"));
    EXPECT_EQ(edit.Text(), QStringLiteral("1234"));
}

} // namespace
