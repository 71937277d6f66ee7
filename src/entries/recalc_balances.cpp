#include "entries/recalc_balances.h"

#include "app/open_window.h"
#include "app/show_status.h"
#include "platform/table/field.h"
#include "platform/table/money.h"
#include "platform/table/table.h"

#include <QProgressBar>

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
    double running = 0;

    // Step 4
    progressBar->setMaximum(table->RecordCount());
    progressBar->setValue(0);
    progressBar->setVisible(true);
    progressBar->raise(); // over the balance label while it runs

    // Step 5
    table->SetIndexName(QStringLiteral("MovData"));
    table->First();

    // Step 6. The amounts and stored balances come in one ordered read; an
    // entry is moved to and written only when its balance changes.
    const TableSnapshot rows = table->Snapshot({inField, outField, balanceField});
    constexpr int kIn = 0, kOut = 1, kBalance = 2;
    for (int i = 0; i < rows.RowCount(); ++i) {
        const double balance = RoundMoney(RoundMoney(rows.AsFloat(i, kIn) - rows.AsFloat(i, kOut)) + running);
        if (rows.IsNull(i, kBalance) || rows.AsFloat(i, kBalance) != balance) {
            table->MoveTo(i);
            table->Edit();
            balanceField->SetAsFloat(balance);
            table->Post();
            running = balanceField->AsFloat();
        } else {
            running = balance;
        }
        progressBar->setValue(i + 1);
    }
    table->Last(); // on the last entry, end of table

    // Steps 7, 8
    progressBar->setVisible(false);
    ShowStatus(statusTimer, statusLabel, QStringLiteral("Saldos calculados com sucesso"));
}
