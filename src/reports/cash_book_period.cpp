#include "reports/cash_book_period.h"

#include "balances/balances_up_to_date.h"
#include "platform/table/date_text.h"
#include "platform/table/extra_tables.h"
#include "platform/table/table.h"

#include <QtGlobal>

namespace {

// The period of the whole book prints as two untouched date boxes.
const QString kNoDate = QStringLiteral("  /  /    ");

// The running balance of the last entry before `start` in date order
// ("MovData": "Data", "Nlancto", an undated entry first); 0 when no entry
// is. Bringing forward the balance of an entry inside the period would
// count that entry twice on the book. Looked up in the file through the
// date's index, one entry read: the table's whole order is not needed for
// it, and reading it would make the first page of a book wait for every
// entry of the table.
Money balanceBefore(TTable* table, const QDate& start)
{
    ExtraTables file(*table);
    ExtraQuery dated =
        file.Query("SELECT VrSaldo FROM data WHERE Data < ?1 ORDER BY Data DESC, Nlancto DESC, rowid DESC LIMIT 1");
    dated.BindDate(1, start);
    if (dated.Next())
        return dated.IsNull(0) ? Money() : Money::FromFloat(dated.Double(0));
    ExtraQuery undated =
        file.Query("SELECT VrSaldo FROM data WHERE Data IS NULL ORDER BY Nlancto DESC, rowid DESC LIMIT 1");
    if (undated.Next() && !undated.IsNull(0))
        return Money::FromFloat(undated.Double(0));
    return {};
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
