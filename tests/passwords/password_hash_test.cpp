/*
 * Checks that a stored hash accepts only the password it was made from, that hashing the same text
 * twice gives different values, and that damaged or foreign stored values are refused.
 */
#include "passwords/password_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, VerifiesOnlyTheSamePassword)
{
    // The accented pair differs only in its accents, so these must not be folded away. The empty
    // password is hashed like any other and does not match a single space.
    const struct {
        const char* name;
        QString password;
        QString wrong;
    } cases[] = {
        {"short", "pomba", "pombo"},
        // The whole text counts: a difference after the 11th character matters.
        {"longer_than_eleven", "abcdefghijk-1", "abcdefghijk-2"},
        {"accented", QString::fromUtf8("ação€"), QString::fromUtf8("acao€")},
        {"beyond_latin1", QString::fromUtf8("пароль密码🔑"), QString::fromUtf8("пароль密码")},
        {"ten_thousand", QString(10000, QChar('x')), QString(9999, QChar('x'))},
        {"empty", QString(), " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString hash = HashPassword(c.password);
        EXPECT_TRUE(hash.startsWith("$argon2id$"));
        EXPECT_TRUE(VerifyPassword(c.password, hash));
        EXPECT_FALSE(VerifyPassword(c.wrong, hash));
    }
}

// Because the results differ, two hashes cannot be compared to see whether the passwords are
// equal; VerifyPassword has to be used.
TEST(PasswordHash, SamePasswordGetsAFreshSalt)
{
    EXPECT_NE(HashPassword("segredo"), HashPassword("segredo"));
}

TEST(PasswordHash, StoredValueThatIsNoHashNeverVerifies)
{
    const QString good = HashPassword("segredo");
    const QString stored[] = {
        QString(),
        "segredo",                                  // a password stored in the clear
        good.left(good.size() - 4),                 // truncated hash
        good + QString(200, QChar('A')),            // longer than any hash
        QString(good).replace(0, 1, QChar(0x00E9)), // not ASCII
        good.left(20) + QChar('\0') + good.mid(21), // NUL inside
    };
    for (const QString& s : stored) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_FALSE(VerifyPassword("segredo", s));
        // Offering the stored text as its own password must fail too, which rules out a plain
        // comparison as a fallback.
        EXPECT_FALSE(VerifyPassword(s, s));
    }
}

} // namespace
