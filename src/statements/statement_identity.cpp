#include "statements/statement_identity.h"

#include <unordered_map>

namespace {

// Separates the parts of a key: a character no bank text carries (a control
// character; the texts of a key are decoded ones, never cut).
constexpr QChar kPartSeparator = QChar(0x1f);

} // namespace

QString IdentityText(const QString& name, const QString& memo)
{
    return name.trimmed() + kPartSeparator + memo.trimmed();
}

QString IdentityKey(const QString& bankId, const QDate& date, Money amount, const QString& text, int occurrence)
{
    return bankId + kPartSeparator + QString::number(date.toJulianDay()) + kPartSeparator
           + QString::number(amount.Cents()) + kPartSeparator + text + kPartSeparator + QString::number(occurrence);
}

QString IdentityKey(const StatementLine& line)
{
    return IdentityKey(line.bankId, line.date, line.amount, line.identityText, line.occurrence);
}

void NumberOccurrences(std::vector<StatementLine>& lines)
{
    std::unordered_map<QString, int> seen;
    seen.reserve(lines.size());
    for (StatementLine& line : lines)
        line.occurrence = ++seen[IdentityKey(line.bankId, line.date, line.amount, line.identityText, 0)];
}
