#include "reports/book_seal.h"

#include "ledger/seal.h"
#include "platform/table/date_text.h"
#include "platform/table/extra_tables.h"

QString BookSealLine(const BookSeal& seal)
{
    if (seal.IsEmpty())
        return {};
    return QStringLiteral("Período fechado até %1 - selo %2").arg(DateToStr(seal.closedUntil), seal.digits);
}

BookSeal SealOfBook(const TTable& entries, const QDate& periodEnd)
{
    if (!periodEnd.isValid())
        return {};
    // The closing SealOf names for the day: the first standing one whose
    // date is on or after it.
    ExtraTables file(entries);
    for (const Closing& closing : StandingClosings(file))
        if (closing.through >= periodEnd)
            return {closing.through, QString::fromLatin1(closing.seal.left(16))};
    return {};
}
