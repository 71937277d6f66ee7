// Amounts as whole cents: typed text read to the cent, doubles from the
// tables rounded half away from zero, texts as the reports print them, and
// sums that stay exact where adding doubles drifts.

#include "platform/table/money.h"

#include "platform/errors/errors.h"
#include "platform/table/number_text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test walks a table of inputs with the cents they must give and names the failing input in
// its message. Amounts enter Money as typed text through Parse or as doubles through FromFloat,
// and both ways must reach the same cent: 2,675 typed and 2.675 as a double give 268. On the way
// out, ToString, Format and AsFloat are held against fixed texts and plain doubles. The tests
// share no changing state, only this locale with its decimal comma, so they run in any order.
const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

TEST(Money, ParsesTypedTextInBothFormsToTheCent)
{
    struct Case {
        const char* typed;
        qint64 cents;
    } cases[] = {
        {"1.234,56", 123456},
        {"1234,56", 123456},
        {"1234,5", 123450},
        {"  7 ", 700},
        {"+12", 1200},
        {"-80", -8000},
        {"2,675", 268},
        {"-2,675", -268},
        {"1,005", 101},
        {"1,004", 100},
        {"0,005", 1},
        {"-0,005", -1},
        {"-0,004", 0},
        {"0,999", 100},
        {",5", 50},
        {"999.999.999.999,99", 99999999999999},
        {"-999999999999,994", -99999999999999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::Parse(QString::fromUtf8(c.typed), kBrazil).Cents(), c.cents) << c.typed;
}

TEST(Money, RefusesTextThatIsNoAmountOrPastTheLimit)
{
    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"abc", "'abc' não é um número válido"},
        {"12,3,4", "'12,3,4' não é um número válido"},
        {"1.23,4", "'1.23,4' não é um número válido"},
        {"", "'' não é um número válido"},
        {"1000000000000", "'1000000000000' não pode ser guardado até o centavo: o valor deve ficar entre "
                          "-999.999.999.999,99 e 999.999.999.999,99"},
        {"-123456789012345678901234,5", "'-123456789012345678901234,5' não pode ser guardado até o centavo: o valor "
                                        "deve ficar entre -999.999.999.999,99 e 999.999.999.999,99"},
    };
    // Digits too many for a qint64 of cents must still get the range message, not the one for text
    // that is no number.
    for (const Case& c : cases) {
        try {
            Money::Parse(QString::fromUtf8(c.typed), kBrazil);
            ADD_FAILURE() << c.typed << " was read";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(Money, RoundsDoublesHalfAwayFromZero)
{
    struct Case {
        double value;
        qint64 cents;
        // For example, 1.005 * 100 falls just below 100.5 and llround gives 100, while 2.675 * 100
        // comes out as 267.5 and gives the right 268.
        bool scaledDoubleMisses; // rounding value * 100 as a double gives another cent
    } cases[] = {
        {1.005, 101, true},
        {-1.005, -101, true},
        {1.015, 102, true},
        {0.285, 29, true},
        {1.255, 126, true},
        {4.015, 402, true},
        {2.675, 268, false},
        {-2.675, -268, false},
        {0.125, 13, false},
        {-0.125, -13, false},
        {-10.235, -1024, false},
        {1234567.895, 123456790, false},
        {0.124999, 12, false},
        {-0.004, 0, false},
        {0.1 + 0.2, 30, false},
        {1234.5000000001, 123450, false},
        {999999999.995, 100000000000, false},
        {123456789012.345, 12345678901235, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Money::FromFloat(c.value).Cents(), c.cents) << c.value;
        // Checks the table itself: a row marked true must really defeat the simple scaling, or it
        // would prove nothing about FromFloat.
        EXPECT_EQ(std::llround(c.value * 100) != c.cents, c.scaledDoubleMisses) << c.value;
        EXPECT_EQ(RoundMoney(c.value), double(c.cents) / 100) << c.value;
    }
}

TEST(Money, RefusesDoublesWithoutCents)
{
    // -9e16 would be -9e18 cents, which a qint64 still holds, so the refusal has to come before
    // the type's own limit. NaN compares false with every bound, so a plain "greater than the
    // limit" test would let it through.
    for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e17, -9e16})
        EXPECT_THROW(Money::FromFloat(value), EConvertError) << value;
}

TEST(Money, PrintsAsTheReportsPrintDoubles)
{
    struct Case {
        qint64 cents;
        const char* general;
        const char* display; // "###,###,##0.00"
    } cases[] = {
        {0, "0", "0,00"},
        {-8000, "-80", "-80,00"},
        {123450, "1234,5", "1.234,50"},
        {281806, "2818,06", "2.818,06"},
        {4762780, "47627,8", "47.627,80"},
        {1, "0,01", "0,01"},
        {-5, "-0,05", "-0,05"},
        {-50, "-0,5", "-0,50"},
        {10, "0,1", "0,10"},
        {123456789, "1234567,89", "1.234.567,89"},
        {99999999999999, "999999999999,99", "999.999.999.999,99"},
    };
    for (const Case& c : cases) {
        const Money money = Money::FromCents(c.cents);
        EXPECT_EQ(money.ToString(kBrazil), QString::fromUtf8(c.general)) << c.cents;
        // The same amount must print alike whether it is held as Money or as a double.
        EXPECT_EQ(money.ToString(kBrazil), FloatToStr(money.AsFloat(), kBrazil)) << c.cents;
        EXPECT_EQ(money.Format(QStringLiteral("###,###,##0.00"), kBrazil), QString::fromUtf8(c.display)) << c.cents;
    }
    // The decimal sign follows the locale passed in, and the general form puts no thousands
    // separator in either.
    EXPECT_EQ(Money::FromCents(-123450).ToString(QLocale(QLocale::English, QLocale::UnitedStates)), "-1234.5");
}

TEST(Money, SumsStayExactWhereDoublesDrift)
{
    struct Case {
        double amount;
        int times;
        qint64 cents;
    } cases[] = {
        {0.1, 10, 100},
        {0.01, 100000, 100000},
        {1.1, 3, 330},
        {-0.07, 1000, -7000},
    };
    for (const Case& c : cases) {
        Money sum;
        double drifting = 0;
        for (int i = 0; i < c.times; ++i) {
            sum += Money::FromFloat(c.amount);
            drifting += c.amount;
        }
        EXPECT_EQ(sum.Cents(), c.cents) << c.amount;
        EXPECT_EQ(sum.AsFloat(), double(c.cents) / 100) << c.amount;
        // Keeps the cases meaningful: ten additions of 0.1 as doubles end just below 1, while ten
        // times 10 cents is exactly 100.
        EXPECT_NE(drifting, double(c.cents) / 100) << c.amount << " adds up exactly as a double";
    }
    // Balances past what a double holds to the cent keep every cent.
    Money balance = Money::FromCents(99999999999999);
    for (int i = 0; i < 1000; ++i)
        balance += Money::FromCents(99999999999999);
    balance -= Money::FromCents(99999999999998);
    // 1001 equal amounts less one that is a cent smaller leave 1000 of them plus 1 cent, an odd
    // number above 2^53 that no double can hold.
    EXPECT_EQ(balance.Cents(), 99999999999999LL * 1000 + 1);
    EXPECT_EQ(balance.ToString(kBrazil), "999999999999990,01");
}

TEST(Money, ComparesByCents)
{
    EXPECT_LT(Money::FromCents(-1), Money());
    // 0.1 + 0.2 is slightly more than 0.3 as a double; equality holds because both sides are
    // already 30 cents.
    EXPECT_EQ(Money::FromFloat(0.1 + 0.2), Money::Parse("0,3", kBrazil));
    EXPECT_GT(Money::Parse("1.000,01", kBrazil), Money::FromFloat(1000));
    EXPECT_EQ(-Money::FromCents(5) + Money::FromCents(5), Money());
    EXPECT_EQ(Money::FromCents(700) - Money::FromCents(1000), Money::FromCents(-300));
}

} // namespace
