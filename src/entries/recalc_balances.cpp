#include "entries/recalc_balances.h"

#include "balances/balances_up_to_date.h"
#include "window_behaviours/open_window.h"
#include "window_behaviours/show_status.h"

#include <QProgressBar>

#include <optional>

namespace {

// Shows the bar while the recomputation runs and hides it when it ends,
// also when it fails.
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
    {
        // Steps 2 to 6; step 7 is the end of the bar's scope. Step 4 comes
        // with the first word of progress, which gives the record count.
        std::optional<BarShown> shown;
        BringBalancesUpToDate(table, {inField, outField, balanceField}, Recompute::Always,
                              [&](int position, int count) {
                                  if (!shown) {
                                      progressBar->setMaximum(count);
                                      progressBar->setValue(0);
                                      shown.emplace(progressBar);
                                  }
                                  progressBar->setValue(position);
                              });
    }
    // Step 8
    ShowStatus(statusTimer, statusLabel, QStringLiteral("Saldos calculados com sucesso"));
}
