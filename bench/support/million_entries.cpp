/*
 * Draws a million entries from a fixed seed, works out their running balances in memory, and bulk
 * loads them into newly made tables. MakeMillionEntries does this only where the entries file is
 * absent; LoadMillionEntries does it unconditionally and times just the making of the tables and
 * the load.
 */
#include "support/million_entries.h"

#include "support/direct_file.h"
#include "data/company_place.h"
#include "data/table_layouts.h"
#include "platform/table/money.h"
#include "platform/table/table_file.h"
#include "platform/table/table_files.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// The draws depend on the number and order of these texts: changing either changes the made-up
// entries, and so what the figures are measured on.
constexpr const char* kHistories[] = {
    "Pagamento fornecedor",
    "Venda à vista",
    "Água e esgoto",
    "Energia elétrica",
    "Aluguel da loja",
    "Salários",
    "Pró-labore",
    "Retirada do sócio",
    "Depósito bancário",
    "Troco do caixa",
    "Material de escritório",
    "Combustível",
    "Frete",
    "Impostos municipais",
    "Telefone e internet",
    "Manutenção",
    "Recebimento de cliente",
    "Serviços prestados",
    "Compra de mercadorias",
    "Tarifa bancária",
};

struct Entry {
    int day;
    qint64 cents; // > 0 in, < 0 out
    QString history;
    QString document;
};

} // namespace

std::span<const char* const> BenchHistories()
{
    return kHistories;
}

bool MakeMillionEntries(const QString& folder, const QString& password)
{
    if (QFile::exists(folder + u'/' + kMovtosFile))
        return false;
    LoadMillionEntries(folder, password);
    return true;
}

double LoadMillionEntries(const QString& place, const QString& password)
{
    // The same seed gives the same entries on each load, so figures from different storages
    // compare.
    QRandomGenerator random(20240301);
    std::vector<Entry> entries;
    entries.reserve(kMillionEntries);
    for (int i = 0; i < kMillionEntries; ++i) {
        const qint64 cents = random.bounded(1, 500000);
        const bool in = random.bounded(2) == 0;
        // Spreads the entries evenly over the days: entry 500,000 falls on day 1825 and the last
        // on day 3649. The product passes 3.6 thousand million, too much for an int, hence the
        // qint64.
        int day = int(qint64(i) * kMillionDays / kMillionEntries);
        if (random.bounded(20) == 0)
            day = std::max(0, day - int(random.bounded(1, 6)));
        entries.push_back({day, in ? cents : -cents,
                           QString::fromUtf8(kHistories[random.bounded(int(std::size(kHistories)))]) + u' '
                               + QString::number(random.bounded(100000)),
                           QString::number(random.bounded(100000))});
    }
    // The running balance of each entry in date order, then entry number.
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    // The sort must be stable: entries of the same day keep their typing order, which is that of
    // their numbers.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return entries[a].day < entries[b].day; });
    // Indexed by entry, not by place in date order. With +500 on day 2 and then -200 on day 1, the
    // order is 1, 0 and the balances are 300 for entry 0 and -200 for entry 1.
    std::vector<qint64> balance(entries.size());
    qint64 running = 0;
    for (const int i : order)
        balance[size_t(i)] = running += entries[size_t(i)].cents;

    std::vector<Record> rows;
    rows.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // Stored without its sign: the column it goes into tells in from out, and the other stays
        // null. Cents are drawn from 1, so no entry is zero.
        const double amount = Money::FromCents(e.cents < 0 ? -e.cents : e.cents).AsFloat();
        Record row{QVariant(),
                   kMillionFirstDay.addDays(e.day),
                   e.history,
                   e.document,
                   e.cents > 0 ? QVariant(amount) : QVariant(),
                   e.cents > 0 ? QVariant() : QVariant(amount),
                   Money::FromCents(balance[i]).AsFloat()};
        rows.push_back(std::move(row));
    }
    return SecondsOf([&] {
        for (const TableLayout& layout : InstallationLayouts())
            CreateTableFile(PlaceTablePath(place, layout.fileName), layout.schema, password);
        const std::shared_ptr<TableFile> file = TableFile::open(PlaceTablePath(place, kMovtosFile), {password});
        file->beginBulkLoad();
        for (Record& row : rows)
            file->insertRow(row);
        file->endBulkLoad();
    });
}
