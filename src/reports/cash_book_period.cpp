#include "reports/cash_book_period.h"

#include "balances/balances_up_to_date.h"
#include "platform/table/date_text.h"
#include "platform/table/table.h"

#include <QtGlobal>

namespace {

// The period of the whole book prints as two untouched date boxes.
const QString kNoDate = QStringLiteral("  /  /    ");

// The running balance of the last entry dated before `start`; 0 when no
// entry is. Bringing forward the balance of an entry inside the period
// would count that entry twice on the book.
Money balanceBefore(TTable* table, const QDate& start)
{
    // The first entry dated on or after `start`, or the last entry when
    // every entry is dated before it.
    table->FindNearest(DateToStr(start));
    if (table->RecordCount() == 0)
        return {};
    if (table->FieldByName(QStringLiteral("Data"))->AsDateTime() >= start) {
        table->Prior();
        if (table->Bof())
            return {}; // the period starts on or before the first entry
    }
    return table->FieldByName(QStringLiteral("VrSaldo"))->AsMoney();
}

} // namespace

QString CashBookInputs::BroughtForwardText() const
{
    return broughtForward ? broughtForward->ToString() : QStringLiteral("Não Tem");
}

std::optional<QDate> PeriodDate(const QString& text)
{
    if (IsBlankDateText(text))
        return std::nullopt;
    return StrToDate(text);
}

CashBookInputs PrepareCashBook(TTable* table, const std::optional<QDate>& start, const std::optional<QDate>& end)
{
    Q_ASSERT(start.has_value() == end.has_value());
    // Step 1. The book prints every entry's running balance and brings one
    // forward: entries typed or changed since the balances were last worked
    // out must not print stale ones.
    BringBalancesUpToDate(table);
    // Step 2
    table->SetIndexName(QStringLiteral("MovData"));
    // Step 4
    if (!start)
        return {kNoDate, kNoDate, std::nullopt};
    // Step 3
    CashBookInputs inputs{DateToStr(*start), DateToStr(*end), balanceBefore(table, *start)};
    table->First();
    // Exactly so, with no blank before "and": the table's own parser reads it.
    table->SetFilter(QStringLiteral("Data >= '%1'and Data <= '%2'").arg(inputs.startText, inputs.endText));
    table->SetFiltered(true);
    return inputs;
}
