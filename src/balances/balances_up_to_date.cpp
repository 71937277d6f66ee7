#include "balances/balances_up_to_date.h"

#include "ledger/balances_stamp.h"
#include "ledger/closed_period.h"
#include "platform/table/extra_tables.h"
#include "platform/table/field.h"
#include "platform/table/money.h"
#include "platform/table/table.h"

#include <algorithm>
#include <optional>
#include <memory>
#include <vector>

namespace {

// Progress is told about this many times in all, as often as a bar can
// show a change (each update of one costs a few microseconds).
constexpr size_t kProgressUpdates = 500;

// Entries are read and written about this many at a time, a chunk ending
// with a whole day: bringing the balances of any number of entries up to
// date holds one chunk in memory, never the whole table.
constexpr qint64 kChunkRows = 50000;

// One entry as the rule reads it.
struct StoredEntry {
    qint64 rowid;
    qint64 day; // Julian day; 0 when undated (no entry is dated so)
    double in, out;
    std::optional<double> balance;
};

// Reads the entries of one statement, in its order.
std::vector<StoredEntry> readEntries(ExtraQuery& query)
{
    std::vector<StoredEntry> entries;
    while (query.Next())
        entries.push_back({query.Int(0), query.IsNull(1) ? 0 : query.Int(1), query.IsNull(2) ? 0 : query.Double(2),
                           query.IsNull(3) ? 0 : query.Double(3),
                           query.IsNull(4) ? std::nullopt : std::optional<double>(query.Double(4))});
    return entries;
}

// The stored balance of the last entry in date order dated before `day`
// (undated entries come before every dated one); nothing before it: 0.
Money balanceBefore(ExtraTables& file, TField* balanceField, const QDate& day)
{
    const QByteArray balance = balanceField->FieldName().toUtf8();
    ExtraQuery dated = file.Query("SELECT " + balance
                                  + " FROM data WHERE Data < ? ORDER BY Data DESC, Nlancto DESC, rowid DESC LIMIT 1");
    dated.BindDate(1, day);
    if (dated.Next())
        return Money::FromFloat(dated.IsNull(0) ? 0 : dated.Double(0));
    ExtraQuery undated =
        file.Query("SELECT " + balance + " FROM data WHERE Data IS NULL ORDER BY Nlancto DESC, rowid DESC LIMIT 1");
    if (undated.Next())
        return Money::FromFloat(undated.IsNull(0) ? 0 : undated.Double(0));
    return Money();
}

// Steps 2 to 4 of BringBalancesUpToDate, on the reloaded table: every
// entry, or with a valid `from` the entries dated from that day on, the
// running value going on from the stored balance of the one before them.
void recompute(TTable* table, TField* inField, TField* outField, TField* balanceField, const QDate& from,
               const BalancesProgress& progress)
{
    ExtraTables file(*table);
    // Julian days; without a first day written, from the first day a table holds.
    const qint64 fromDay = (from.isValid() ? from : FirstStoredDay()).toJulianDay();

    // Step 2
    int count = 0;
    if (from.isValid()) {
        ExtraQuery later = file.Query("SELECT count(*) FROM data WHERE Data >= ?");
        later.BindDate(1, from);
        count = later.Next() ? int(later.Int(0)) : 0;
    } else {
        count = table->RecordCount();
    }
    if (progress)
        progress(0, count);

    // Step 3
    table->SetIndexName(QStringLiteral("MovData"));

    // Step 4, in the order of "MovData" ("Data", "Nlancto"): the undated
    // entries first, then a chunk of dated ones at a time, each read whole
    // before its changed balances are written.
    const QByteArray columns = "SELECT rowid, Data, " + inField->FieldName().toUtf8() + ", "
                               + outField->FieldName().toUtf8() + ", " + balanceField->FieldName().toUtf8()
                               + " FROM data WHERE ";
    // The entries of a closed period keep the balances printed with them:
    // nothing before them can change, and the running value goes on from
    // the stored balance of the last one.
    const QDate closed = ClosedThrough(*table);
    const qint64 closedDay = closed.isValid() ? closed.toJulianDay() : 0;
    const size_t stride = std::max<size_t>(1, size_t(count) / kProgressUpdates);
    qint64 done = 0;
    // The running balance after each entry: (in - out) + running, the
    // difference first, kept to the cent. Only balances that differ from
    // the stored ones are written (an unchanged one stored again would
    // change nothing).
    Money running = from.isValid() ? balanceBefore(file, balanceField, from) : Money();
    const auto bringUpToDate = [&](const std::vector<StoredEntry>& entries) {
        std::vector<TableFile::FieldWrite> changed;
        for (const StoredEntry& entry : entries) {
            if (entry.day != 0 && entry.day <= closedDay) {
                running = Money::FromFloat(entry.balance.value_or(0));
                continue;
            }
            running += Money::FromFloat(entry.in - entry.out);
            const double balance = running.AsFloat();
            if (entry.balance != balance)
                changed.push_back({entry.rowid, balance});
        }
        std::sort(changed.begin(), changed.end(),
                  [](const TableFile::FieldWrite& a, const TableFile::FieldWrite& b) { return a.rowid < b.rowid; });
        const qint64 before = done;
        table->SetFieldForRowIds(balanceField, changed, stride, [&](size_t written) {
            if (progress)
                progress(int(before + qint64(entries.size()) * qint64(written) / qint64(changed.size())), count);
        });
        done += qint64(entries.size());
        if (progress)
            progress(int(std::min<qint64>(done, count)), count);
    };
    // The balances and the mark that they are current reach the file
    // together, or neither does.
    file.AllOrNothing([&] {
        if (!from.isValid()) {
            ExtraQuery undated = file.Query(columns + "Data IS NULL ORDER BY Nlancto, rowid");
            bringUpToDate(readEntries(undated));
        }
        qint64 start = fromDay;
        for (;;) {
            ExtraQuery chunk = file.Query(columns + "Data >= ?1 ORDER BY Data, Nlancto, rowid LIMIT ?2");
            chunk.BindDate(1, QDate::fromJulianDay(start));
            chunk.BindInt(2, kChunkRows);
            std::vector<StoredEntry> entries = readEntries(chunk);
            if (qint64(entries.size()) < kChunkRows) {
                bringUpToDate(entries);
                break;
            }
            // The chunk ends before its last day, which the next begins
            // with; a day of more entries than a chunk is read whole.
            const qint64 lastDay = entries.back().day;
            const auto firstOfLastDay =
                std::find_if(entries.begin(), entries.end(), [&](const StoredEntry& e) { return e.day == lastDay; });
            if (firstOfLastDay != entries.begin()) {
                entries.erase(firstOfLastDay, entries.end());
                start = lastDay;
            } else {
                ExtraQuery day = file.Query(columns + "Data = ?1 ORDER BY Nlancto, rowid");
                day.BindDate(1, QDate::fromJulianDay(lastDay));
                entries = readEntries(day);
                start = lastDay + 1;
            }
            bringUpToDate(entries);
        }
        StampBalances(*table);
    });
    if (progress)
        progress(count, count);
    if (from.isValid())
        table->First(); // as for current balances: the last entry would read the whole order
    else
        table->Last(); // on the last entry in date order, end of table
}

void bringUpToDate(TTable* table, const BalanceFields& fields, Recompute when, const BalancesProgress& progress)
{
    const StoredBalances stored = when == Recompute::WhenChanged ? StoredBalancesOf(*table) : StoredBalances{};
    switch (stored.trust) {
    case StoredBalances::Trust::All:
        table->SetIndexName(QStringLiteral("MovData"));
        table->First();
        return;
    case StoredBalances::Trust::Before:
        recompute(table, fields.in, fields.out, fields.balance, stored.from, progress);
        return;
    case StoredBalances::Trust::None:
        break;
    }
    recompute(table, fields.in, fields.out, fields.balance, QDate(), progress);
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
    bringUpToDate(table, fields, when, progress);
}

void BringBalancesUpToDate(TTable* table, const BalancesProgress& progress)
{
    ReloadUnfiltered(table);
    // The fields of the reopened table: a table without persistent fields
    // makes new ones when it opens.
    bringUpToDate(table,
                  {table->FieldByName(QStringLiteral("VrEntrada")), table->FieldByName(QStringLiteral("VrSaida")),
                   table->FieldByName(QStringLiteral("VrSaldo"))},
                  Recompute::WhenChanged, progress);
}
