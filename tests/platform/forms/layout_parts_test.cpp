// A label that names a box keeps clear of it: it stays at its design place
// when its text fits the room before the box, moves left when the desktop's
// font makes the text wider, never leaves its parent, and pushes the box
// right only when even that is not enough.

#include "platform/forms/layout_parts.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct LabelCase {
    const char* name;
    const char* text;
    int x;    // the label's design place
    int boxX; // where the box it names starts in the design
};

class LabelBeforeBox : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelBeforeBox, KeepsClearOfTheBoxAndInsideItsParent)
{
    const LabelCase& c = GetParam();
    QWidget parent;
    parent.resize(600, 100);
    QLabel* label = NewLabel(&parent, QString::fromUtf8(c.text), c.x, 10, c.boxX);
    const int box = RightOf(label, c.boxX);

    EXPECT_EQ(label->y(), 10);
    EXPECT_GE(label->x(), 2) << "inside its parent";
    EXPECT_LE(label->x(), c.x) << "never right of its design place";
    EXPECT_LT(label->geometry().right(), box) << "the box starts after the label";
    EXPECT_GE(box, c.boxX) << "never left of the design's box";
    const bool fitsAtDesign = label->width() + 3 <= c.boxX - c.x;
    const bool fitsAtAll = label->width() + 3 <= c.boxX - 2;
    if (fitsAtDesign) {
        EXPECT_EQ(label->x(), c.x) << "room enough: the design's place";
    }
    if (fitsAtAll) {
        EXPECT_EQ(box, c.boxX) << "the box moves only when the label cannot fit";
    } else {
        EXPECT_EQ(label->x(), 2) << "as far left as it may go";
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, LabelBeforeBox,
                         testing::Values(LabelCase{"ShortTextFarFromTheBox", "UF :", 10, 300},
                                         LabelCase{"CompanyRegistryLabel", "Registro Junta Comercial :", 224, 352},
                                         LabelCase{"MovesLeftToFit", "Número de Ordem :", 96, 180},
                                         LabelCase{"WiderThanAllTheRoom",
                                                   "Data último Lançamento do livro inteiro :", 8, 40}),
                         [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

} // namespace
