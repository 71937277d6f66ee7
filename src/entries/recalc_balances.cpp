#include "entries/recalc_balances.h"

#include "app/open_window.h"
#include "app/show_status.h"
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

// The bar is told of the writes' progress about 500 times in all, as often
// as it can show a change (each update costs a few microseconds).
constexpr size_t kBarUpdates = 500;

// Hides the bar when the recomputation ends, also when it fails.
class BarShown {
public:
    explicit BarShown(QProgressBar* bar) : m_bar(bar)
    {
        m_bar->setVisible(true);
        m_bar->raise(); // over the balance label while it runs
    }
    ~BarShown() { m_bar->setVisible(false); }
    BarShown(const BarShown&) = delete;
    BarShown& operator=(const BarShown&) = delete;

private:
    QProgressBar* m_bar;
};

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

    // Step 4; step 7 is the end of the bar's scope (also on failure).
    const int count = table->RecordCount();
    progressBar->setMaximum(count);
    progressBar->setValue(0);
    {
        const BarShown shown(progressBar);

        // Step 5
        table->SetIndexName(QStringLiteral("MovData"));

        // Step 6. The balances are worked out in date order from one read
        // of every entry; the ones that changed are written in one go, all
        // of them or none: a failure leaves every stored balance as it was.
        constexpr int kIn = 0, kOut = 1, kBalance = 2;
        const TableSnapshot rows = table->Snapshot({inField, outField, balanceField});
        std::vector<TTable::RowValue> changed;
        for (int r = 0; r < rows.RowCount(); ++r) {
            const double balance = running.add(rows.AsFloat(r, kIn), rows.AsFloat(r, kOut));
            if (rows.IsNull(r, kBalance) || rows.AsFloat(r, kBalance) != balance)
                changed.push_back({r, balance});
        }
        const size_t stride = std::max<size_t>(1, changed.size() / kBarUpdates);
        table->SetFieldForRows(balanceField, changed, stride, [&](size_t written) {
            progressBar->setValue(int(qint64(count) * qint64(written) / qint64(changed.size())));
        });
        progressBar->setValue(count);
        table->Last(); // on the last entry in date order, end of table
    }

    // Step 8
    ShowStatus(statusTimer, statusLabel, QStringLiteral("Saldos calculados com sucesso"));
}
