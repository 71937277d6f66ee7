// The about window's contact data is invented and must stay harmless: no
// bank detail, address or telephone number in it may belong to anyone.

#include "app/distribution_notice.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Every match of `pattern` in the notice.
QStringList matches(const char* pattern)
{
    QStringList found;
    auto it = QRegularExpression(QString::fromUtf8(pattern)).globalMatch(DistributionNotice());
    while (it.hasNext())
        found << it.next().captured(0);
    return found;
}

TEST(DistributionNotice, ContactDataCannotReachAnyone)
{
    const QStringList banks = matches("(?m)^.*Agência.*$");
    EXPECT_EQ(banks.size(), 3) << "one bank line per charity";
    for (const QString& line : banks)
        EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("[1-9]")))) << line.toStdString();

    const QStringList addresses = matches("[\\w.-]+@[\\w.-]+|www\\.[\\w.-]+");
    EXPECT_EQ(addresses.size(), 5) << "three charities, the maker's site and mail";
    for (const QString& address : addresses)
        EXPECT_TRUE(address.endsWith(QLatin1String(".example.org"))) << address.toStdString();

    const QStringList phones = matches("\\(\\d+\\) [\\d-]+");
    EXPECT_EQ(phones.size(), 2) << "telephone and fax";
    for (const QString& phone : phones)
        EXPECT_TRUE(phone.contains(QRegularExpression(QStringLiteral("\\) 555-\\d{4}$")))) << phone.toStdString();
}

} // namespace
