#include "balances/balances_up_to_date.h"

#include "ledger/balances_stamp.h"
#include "ledger/closed_period.h"
#include "platform/table/extra_tables.h"
#include "platform/table/field.h"
#include "platform/table/money.h"
#include "platform/table/table.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Progress is told about this many times in all, as often as a bar can
// show a change (each update of one costs a few microseconds).
constexpr size_t kProgressUpdates = 500;

// Steps 2 to 4 of BringBalancesUpToDate, on the reloaded table.
void recompute(TTable* table, TField* inField, TField* outField, TField* balanceField, const BalancesProgress& progress)
{
    // Step 2
    const int count = table->RecordCount();
    if (progress)
        progress(0, count);

    // Step 3
    table->SetIndexName(QStringLiteral("MovData"));

    // Step 4
    constexpr int kIn = 0, kOut = 1, kBalance = 2, kDate = 3;
    const CopiedRows rows =
        table->CopyRows({inField, outField, balanceField, table->FieldByName(QStringLiteral("Data"))});
    // The entries of a closed period keep the balances printed with them:
    // nothing before them can change, and the running value goes on from
    // the stored balance of the last one.
    const QDate closed = ClosedThrough(*table);
    // The running balance after each entry: (in - out) + running, the
    // difference first, kept to the cent.
    Money running;
    std::vector<TTable::RowValue> changed;
    for (int r = 0; r < rows.RowCount(); ++r) {
        if (closed.isValid() && !rows.IsNull(r, kDate) && rows.AsDateTime(r, kDate) <= closed) {
            running = Money::FromFloat(rows.AsFloat(r, kBalance));
            continue;
        }
        running += Money::FromFloat(rows.AsFloat(r, kIn) - rows.AsFloat(r, kOut));
        const double balance = running.AsFloat();
        if (rows.IsNull(r, kBalance) || rows.AsFloat(r, kBalance) != balance)
            changed.push_back({r, balance});
    }
    const size_t stride = std::max<size_t>(1, changed.size() / kProgressUpdates);
    // The balances and the mark that they are current reach the file
    // together, or neither does.
    ExtraTables(*table).AllOrNothing([&] {
        table->SetFieldForRows(balanceField, changed, stride, [&](size_t written) {
            if (progress)
                progress(int(qint64(count) * qint64(written) / qint64(changed.size())), count);
        });
        StampBalances(*table);
    });
    if (progress)
        progress(count, count);
    table->Last(); // on the last entry in date order, end of table
}

// When the balances are known to be current, the table is left on its
// first entry in date order, and true.
bool leftAsCurrent(TTable* table)
{
    if (!BalancesStamped(*table))
        return false;
    table->SetIndexName(QStringLiteral("MovData"));
    table->First();
    return true;
}

} // namespace

void ReloadUnfiltered(TTable* table)
{
    table->SetFilter(QString());
    table->SetFiltered(false);
    table->Close();
    table->Open();
}

void BringBalancesUpToDate(TTable* table, const BalanceFields& fields, Recompute when, const BalancesProgress& progress)
{
    ReloadUnfiltered(table);
    if (when == Recompute::WhenChanged && leftAsCurrent(table))
        return;
    recompute(table, fields.in, fields.out, fields.balance, progress);
}

void BringBalancesUpToDate(TTable* table, const BalancesProgress& progress)
{
    ReloadUnfiltered(table);
    if (leftAsCurrent(table))
        return;
    // The fields of the reopened table: a table without persistent fields
    // makes new ones when it opens.
    recompute(table, table->FieldByName(QStringLiteral("VrEntrada")), table->FieldByName(QStringLiteral("VrSaida")),
              table->FieldByName(QStringLiteral("VrSaldo")), progress);
}
