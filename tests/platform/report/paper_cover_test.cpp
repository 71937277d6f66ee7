// Which fills change the paper: only those are made.

#include "platform/report/paper_cover.h"

#include <gtest/gtest.h>

namespace {

const QRectF kBand(10, 10, 100, 20);
const QColor kSilver(192, 192, 192);

struct FillCase {
    const char* what;
    QRectF box;
    QColor color;
    bool matters;
};

class FillsThatMatter : public testing::TestWithParam<FillCase> {};

// In a white band holding a text at (20, 12) and a box at (60, 11) 40 x 18
// with a 0.5 mm outline and a white inside.
const FillCase kFillCases[] = {
    {"white on white, nothing beneath", {12, 20, 5, 4}, Qt::white, false},
    {"another colour", {12, 20, 5, 4}, kSilver, true},
    {"over the text", {22, 13, 5, 3}, Qt::white, true},
    {"next to the text, within its ink margin", {20, 16.5, 5, 2}, Qt::white, true},
    {"inside the box", {65, 15, 10, 5}, Qt::white, false},
    {"over the box's outline", {59, 15, 10, 5}, Qt::white, true},
    {"silver inside the white box", {65, 15, 10, 5}, kSilver, true},
    {"reaching out of the band", {12, 25, 5, 10}, Qt::white, true},
};

TEST_P(FillsThatMatter, OnlyWhereTheyChangeThePaper)
{
    PaperCover cover;
    EXPECT_FALSE(cover.StartBand(kBand, Qt::white, false)) << "a white band on white paper";
    cover.AddInk({20, 12, 10, 4});
    cover.AddShape({60, 11, 40, 18}, {60.5, 11.5, 39, 17}, Qt::white);
    EXPECT_EQ(cover.FillMatters(GetParam().box, GetParam().color), GetParam().matters) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FillsThatMatter, testing::ValuesIn(kFillCases));

TEST(PaperCover, ColouredBandsAndWhatSpillsIntoTheNextBand)
{
    PaperCover cover;
    EXPECT_TRUE(cover.StartBand(kBand, kSilver, false));
    EXPECT_FALSE(cover.FillMatters({12, 12, 5, 4}, kSilver)) << "silver on the silver band";
    EXPECT_TRUE(cover.FillMatters({12, 12, 5, 4}, Qt::white));

    // A title taller than its band reaches into the next one.
    cover.StartBand(kBand, Qt::white, false);
    cover.AddInk({12, 12, 30, 25});
    const QRectF next(10, 30, 100, 20);
    EXPECT_TRUE(cover.StartBand(next, Qt::white, false)) << "the next band's fill covers the overhang";
    EXPECT_TRUE(cover.FillMatters({15, 31, 5, 4}, Qt::white));
    EXPECT_FALSE(cover.FillMatters({80, 40, 5, 4}, Qt::white));

    // The page's own elements are always made.
    EXPECT_TRUE(cover.StartBand({0, 0, 216, 279}, QColor(), true));
    EXPECT_TRUE(cover.FillMatters({80, 40, 5, 4}, Qt::white));
}

} // namespace
