#include "entries/recalc_balances.h"

#include "app/open_window.h"
#include "app/show_status.h"
#include "entries/rows_in_order.h"
#include "platform/table/field.h"
#include "platform/table/money.h"
#include "platform/table/table.h"

#include <QProgressBar>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// An amount as a whole number of cents, when it is one: typed amounts are
// stored so. Sums of such amounts are then exact in cents, and the double
// nearest a sum of cents is what rounding that sum to the cent would give.
std::optional<qint64> exactCents(double amount)
{
    if (!(std::fabs(amount) < 1e11))
        return std::nullopt;
    const double cents = std::round(amount * 100);
    if (cents / 100 != amount)
        return std::nullopt;
    return qint64(cents);
}

// The running balance after one entry: (in - out) + running, the difference
// first, each step kept to the cent.
class RunningBalance {
public:
    double add(double in, double out)
    {
        const std::optional<qint64> inCents = exactCents(in);
        const std::optional<qint64> outCents = exactCents(out);
        if (inCents && outCents && std::abs(m_cents) < qint64(1e13)) {
            m_cents += *inCents - *outCents;
            m_value = double(m_cents) / 100;
        } else {
            m_value = RoundMoney(RoundMoney(in - out) + m_value);
            m_cents = std::llround(m_value * 100);
        }
        return m_value;
    }

private:
    qint64 m_cents = 0;  // the balance in cents
    double m_value = 0;  // the balance, the double nearest m_cents / 100
};

// The bar advances by one per entry; it is told so about 500 times in all,
// as often as it can show a change (each update costs a few microseconds).
void advanceBar(QProgressBar* bar, int done, int total)
{
    const int stride = std::max(1, total / 500);
    if (done % stride == 0 || done == total)
        bar->setValue(done);
}

} // namespace

void RecalcBalances(TTable* table, TField* inField, TField* outField, TField* balanceField, QTimer* statusTimer,
                    QLabel* statusLabel, QProgressBar* progressBar)
{
    // Step 1; step 9 is the end of the busy cursor's scope (also on failure).
    const BusyCursor busy;

    // Step 2
    table->SetFilter(QString());
    table->SetFiltered(false);
    table->Close();
    table->Open();

    // Step 3
    RunningBalance running;

    // Step 4
    const int count = table->RecordCount();
    progressBar->setMaximum(count);
    progressBar->setValue(0);
    progressBar->setVisible(true);
    progressBar->raise(); // over the balance label while it runs

    // Step 5
    table->SetIndexName(QStringLiteral("MovData"));
    table->First();

    // Step 6. The balances are worked out in date order from one read of
    // every entry, then the ones that changed are written walking the file in
    // its own order, where each page is read and written once: walking the
    // date order instead would read and write pages at random.
    constexpr int kIn = 0, kOut = 1, kBalance = 2;
    const RowsInOrder entries = ReadRowsInOrder(table, {inField, outField, balanceField});
    const TableSnapshot& rows = entries.rows;
    std::vector<double> balances(size_t(rows.RowCount()));
    std::vector<bool> changed(size_t(rows.RowCount()));
    for (const int r : entries.rowAt) {
        const double balance = running.add(rows.AsFloat(r, kIn), rows.AsFloat(r, kOut));
        balances[size_t(r)] = balance;
        changed[size_t(r)] = rows.IsNull(r, kBalance) || rows.AsFloat(r, kBalance) != balance;
    }
    table->SetIndexName(QString());
    table->First();
    for (int r = 0; r < rows.RowCount(); ++r) {
        if (changed[size_t(r)]) {
            table->Edit();
            balanceField->SetAsFloat(balances[size_t(r)]);
            table->Post();
        }
        advanceBar(progressBar, r + 1, count);
        table->Next();
    }
    table->SetIndexName(QStringLiteral("MovData"));
    table->Last(); // on the last entry in date order, end of table

    // Steps 7, 8
    progressBar->setVisible(false);
    ShowStatus(statusTimer, statusLabel, QStringLiteral("Saldos calculados com sucesso"));
}
