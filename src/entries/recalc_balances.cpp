#include "entries/recalc_balances.h"

#include "app/open_window.h"
#include "app/show_status.h"
#include "entries/balances_up_to_date.h"

#include <QElapsedTimer>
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

// A paint of the bar costs about a millisecond, and it paints as soon as it
// is told of a visible change: it is told when it has moved by a twentieth
// of its length and, in between, at most every kSmallStepMs, so that a
// recomputation that writes little is not held up by its bar.
constexpr int kLargeSteps = 20;
constexpr qint64 kSmallStepMs = 5;

class BarPace {
public:
    bool due(int position, int count)
    {
        const bool large = qint64(position - m_told) * kLargeSteps >= count;
        if (position != count && !large && m_clock.isValid() && m_clock.elapsed() < kSmallStepMs)
            return false;
        m_told = position;
        m_clock.start();
        return true;
    }

private:
    int m_told = 0;
    QElapsedTimer m_clock; // since the bar was last told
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
        BarPace pace;
        UpdateBalances(table, inField, outField, balanceField, [&](int position, int count) {
            if (!shown) {
                progressBar->setMaximum(count);
                progressBar->setValue(0);
                shown.emplace(progressBar);
            }
            if (pace.due(position, count))
                progressBar->setValue(position);
        });
    }
    // Step 8
    ShowStatus(statusTimer, statusLabel, QStringLiteral("Saldos calculados com sucesso"));
}
