// Money figures as the reports print them: rounded to the cent, in the
// general number form (Brazilian settings).

#include "platform/table/money.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

struct CentCase {
    double value;
    double cents;
};

class RoundingToCent : public testing::TestWithParam<CentCase> {};

const CentCase kCentCases[] = {
    {2.675, 2.68},   // stored as 2.67499999..., still a half cent
    {-2.675, -2.68}, // half away from zero
    {1.005, 1.01},   {0.125, 0.13}, {0.124999, 0.12}, {1234.5000000001, 1234.5}, {999999999.995, 1000000000.0},
    {-0.001, 0.0},
};

TEST_P(RoundingToCent, RoundsHalfAwayFromZero)
{
    const double rounded = RoundMoney(GetParam().value);
    EXPECT_DOUBLE_EQ(rounded, GetParam().cents);
    EXPECT_FALSE(std::signbit(rounded) && rounded == 0.0) << "negative zero";
}

INSTANTIATE_TEST_SUITE_P(Values, RoundingToCent, testing::ValuesIn(kCentCases));

struct TextCase {
    double value;
    const char* general; // the value as it stands
    const char* money;   // rounded to the cent first
};

class GeneralFormat : public testing::TestWithParam<TextCase> {};

const TextCase kTextCases[] = {
    {1234.5, "1234,5", "1234,5"},
    {0.0, "0", "0"},
    {-0.0, "0", "0"},
    {-80.0, "-80", "-80"},
    {1234567.89, "1234567,89", "1234567,89"},
    {0.1 + 0.2, "0,3", "0,3"},
    {1234.5000000001, "1234,5000000001", "1234,5"},
    {1.0 / 3.0, "0,333333333333333", "0,33"},
};

TEST_P(GeneralFormat, PrintsTheShortestForm)
{
    EXPECT_EQ(FloatToStr(GetParam().value, kBrazil), QString(GetParam().general));
    EXPECT_EQ(FloatToStr(RoundMoney(GetParam().value), kBrazil), QString(GetParam().money));
}

INSTANTIATE_TEST_SUITE_P(Values, GeneralFormat, testing::ValuesIn(kTextCases));

} // namespace
