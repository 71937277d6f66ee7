// Numbers and dates as texts under the system settings, and the folded
// order of case-insensitive indexes.

#include "platform/table/date_text.h"
#include "platform/errors/errors.h"
#include "platform/table/money.h"
#include "platform/table/number_locale.h"
#include "platform/table/number_text.h"
#include "platform/table/text_fold.h"
#include "table_fixture.h"

#include <algorithm>

namespace {

// Checks the conversions between values and texts: numbers, whole numbers, money, dates and the
// folded sort key. Most tests run a table of cases through one function and compare results
// exactly. Number cases name their locale, so results don't depend on the machine's settings.
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);
const QLocale kC = QLocale::c();

TEST(ValueText, FormatFloat)
{
    // Halves go away from zero on the decimal value as written: 1.005 is stored slightly below
    // itself, yet must give 1.01. Rounding may carry into a new group (999.995 gives 1.000,00),
    // and a negative that rounds to zero loses its sign.
    struct Case {
        const char* pattern;
        double value;
        const char* brazil;
        const char* c;
    } cases[] = {
        {"###,###,##0.00", 1234.5, "1.234,50", "1,234.50"},
        {"###,###,##0.00", 0, "0,00", "0.00"},
        {"###,###,##0.00", -80, "-80,00", "-80.00"},
        {"###,###,##0.00", 1234567.891, "1.234.567,89", "1,234,567.89"},
        {"###,###,##0.00", 999.995, "1.000,00", "1,000.00"},
        {"###,###,##0.00", -0.004, "0,00", "0.00"},
        {"###,###,##0.00", 0.5, "0,50", "0.50"},
        {"########0.00", 1234.5, "1234,50", "1234.50"},
        {"########0.00", -2.345, "-2,35", "-2.35"},
        {"########0.00", 1.005, "1,01", "1.01"},
        {"0.##", 2.5, "2,5", "2.5"},
        {"0", 2.5, "3", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        // The pattern's comma and point only mark grouping and decimals; the locale supplies the
        // characters printed.
        EXPECT_EQ(FormatFloat(c.pattern, c.value, kBrazil), QString::fromUtf8(c.brazil));
        EXPECT_EQ(FormatFloat(c.pattern, c.value, kC), QString::fromUtf8(c.c));
    }
}

TEST(ValueText, GeneralFormIsShortestWithoutGrouping)
{
    // 0.1 + 0.2 is stored as 0.30000000000000004, so the expected "0,3" rules out printing every
    // stored digit.
    struct Case {
        double value;
        const char* brazil;
    } cases[] = {
        {1234.5, "1234,5"}, {0, "0"}, {-80, "-80"}, {-0.0, "0"}, {1234567.25, "1234567,25"}, {0.1 + 0.2, "0,3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.value, kBrazil), QString::fromUtf8(c.brazil)) << c.value;
}

TEST(ValueText, StrToFloatAcceptsOnlyWellFormedNumbers)
{
    EXPECT_EQ(StrToFloat("1.234,5", kBrazil), 1234.5);
    EXPECT_EQ(StrToFloat(" -12 ", kBrazil), -12);
    EXPECT_EQ(StrToFloat(",5", kBrazil), 0.5);
    EXPECT_EQ(StrToFloat("1,234.5", kC), 1234.5);
    // Grouping is checked too: "1.23,4" and "1.2345" fail because a group must have three digits.
    // Blank text is an error, not zero.
    for (const char* bad : {"12,3,4", "abc", "1.23,4", "", " ", "1,2,", "1.2345", "R$ 5", "5-"})
        EXPECT_THROW(StrToFloat(bad, kBrazil), EConvertError) << bad;
    EXPECT_EQ(StrToInt("12"), 12);
    EXPECT_THROW(StrToInt("12a"), EConvertError);
}

// A machine without a locale (C or POSIX) reads and writes amounts the
// Brazilian way; any real locale is followed as it is.
TEST(ValueText, NumberSettingsFollowTheSystemUnlessItHasNone)
{
    const struct {
        const char* system;
        const char* chosen;
    } cases[] = {
        {"C", "pt_BR"},     {"POSIX", "pt_BR"}, {"C.UTF-8", "pt_BR"},
        {"pt_BR", "pt_BR"}, {"en_US", "en_US"}, {"de_DE", "de_DE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberLocaleFor(QLocale(QString::fromLatin1(c.system))).name(), QLatin1String(c.chosen)) << c.system;
    EXPECT_EQ(FormatFloat("###,###,##0.00", 1850, NumberLocaleFor(kC)), "1.850,00");
    EXPECT_EQ(StrToFloat("1000,50", NumberLocaleFor(kC)), 1000.5);
}

TEST(ValueText, RoundMoneyGoesHalfAwayFromZero)
{
    // Doubles are compared exactly, so noise such as 1234.5000000001 must vanish. Since -0.0
    // equals 0, the last case doesn't check the sign.
    struct Case {
        double in;
        double out;
    } cases[] = {{1.005, 1.01},    {-1.005, -1.01},           {2.675, 2.68},
                 {0.1 + 0.2, 0.3}, {1234.5000000001, 1234.5}, {-0.004, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundMoney(c.in), c.out) << c.in;
}

TEST(ValueText, Dates)
{
    EXPECT_EQ(DateToStr(QDate(2001, 3, 5)), "05/03/2001");
    EXPECT_EQ(DateToStr(QDate(1, 1, 1)), "01/01/0001");
    // An invalid date and the empty text stand for each other, while a blank edit mask is refused
    // below.
    EXPECT_EQ(DateToStr(QDate()), "");
    EXPECT_EQ(StrToDate("01/01/0001"), QDate(1, 1, 1));
    EXPECT_FALSE(StrToDate("").isValid());
    for (const char* bad : {"31/02/2001", "29/02/2001", "99/99/9999", "00/01/2001", "01/13/2001", "01/03/01",
                            "  /  /    ", "01-03-2001", "01/03/2001x"})
        EXPECT_THROW(StrToDate(bad), EConvertError) << bad;
}

TEST(ValueText, FoldedTextsSortIgnoringCaseAndAccents)
{
    // "água" and "agua" fold to the same key, so the stable sort keeps their order here. "Zé"
    // precedes "zebra" because "ze" is its prefix.
    QStringList texts{"Banco", "água", "Caixa", "agua", "Ágil", "ação", "Zé", "zebra"};
    std::stable_sort(texts.begin(), texts.end(),
                     [](const QString& a, const QString& b) { return FoldText(a).toUtf8() < FoldText(b).toUtf8(); });
    EXPECT_EQ(texts.join(' '), "ação Ágil água agua Banco Caixa Zé zebra");
}

} // namespace
