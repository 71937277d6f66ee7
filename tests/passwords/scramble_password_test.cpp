/*
 * Checks that a shift is added to every byte, wrapping within 0 to 255 and keeping the length, and
 * that the opposite shift restores the text.
 */
#include "passwords/scramble_password.h"

#include <gtest/gtest.h>

namespace {

struct ScrambleCase {
    const char* name;
    QByteArray text;
    int shift;
    QByteArray expected;
};

class ScramblePasswordTest : public testing::TestWithParam<ScrambleCase> {};

TEST_P(ScramblePasswordTest, ShiftsEveryByte)
{
    const ScrambleCase& c = GetParam();
    const QByteArray got = ScramblePassword(c.text, c.shift);
    // Compared as hex so that NUL and unprintable bytes can be read when a case fails.
    EXPECT_EQ(got.toHex().toStdString(), c.expected.toHex().toStdString());
    EXPECT_EQ(got.size(), c.text.size());
}

// Sums are taken modulo 256: 0xFE plus 3 gives 0x01, 0x01 minus 3 gives 0xFE, and a shift of 258
// acts as 2, turning A into C.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScramblePasswordTest,
    testing::Values(ScrambleCase{"empty", QByteArray(), 7, QByteArray()}, ScrambleCase{"plain", "abc", 3, "def"},
                    ScrambleCase{"zero_shift", "senha", 0, "senha"},
                    // 0xF3 is o-acute in the Windows Latin-1 code page.
                    ScrambleCase{"wraps_past_255", QByteArray("\xFE\xFF\xF3", 3), 3, QByteArray("\x01\x02\xF6", 3)},
                    ScrambleCase{"keeps_nul_bytes", QByteArray("a\0b", 3), 1, QByteArray("b\1c", 3)},
                    ScrambleCase{"shift_above_255", "A", 256 + 2, "C"},
                    ScrambleCase{"negative_undoes", QByteArray("\x01", 1), -3, QByteArray("\xFE", 1)}),
    [](const testing::TestParamInfo<ScrambleCase>& info) { return std::string(info.param.name); });

// Covers all byte values. With 77, those from 179 up wrap: 179 becomes 0 and -77 brings it back.
TEST(ScramblePassword, NegativeShiftRestoresEveryByte)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    EXPECT_EQ(ScramblePassword(ScramblePassword(all, 77), -77), all);
}

} // namespace
