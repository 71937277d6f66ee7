/*
 * Drives the entries window through the global FLancamento and times its steps. OpenEntriesWindow
 * must come first for the tab and search steps; ChangeAmountInAt works on the data module's table
 * directly. Steps end their timing before calling WaitForUser, so idle work left by one does not
 * count in the next.
 */
#include "support/entries_window_steps.h"

#include "support/million_entries.h"
#include "data/tabelas.h"
#include "entries/entries_window.h"
#include "platform/forms/page_control.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/idle_work.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

namespace {

double seconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

double OpenEntriesWindow()
{
    QElapsedTimer clock;
    clock.start();
    FLancamento = MakeForm<TFLancamento>();
    FLancamento->Show();
    (void)QTest::qWaitForWindowExposed(FLancamento);
    // Handles what is still queued after the window is exposed, so that it falls within the time.
    QCoreApplication::processEvents();
    return seconds(clock);
}

void WaitForUser()
{
    QCoreApplication::processEvents();
    FinishIdleWork();
}

double ShowEntriesTab(TTabSheet* tab)
{
    QElapsedTimer clock;
    clock.start();
    FLancamento->PageControl1->SetActivePage(tab);
    CommitPendingWrites();
    const double taken = seconds(clock);
    WaitForUser();
    return taken;
}

void ChangeAmountInAt(int position)
{
    // Position counts from 0: 0 changes the first entry in date order, and 3 moves on three rows.
    // The table is left in that order.
    TTable* entries = FTabelas->LancamentoTbl;
    entries->SetIndexName(QStringLiteral("MovData"));
    entries->First();
    for (int i = 0; i < position; ++i)
        entries->Next();
    entries->Edit();
    FTabelas->LancamentoTblVrEntrada->SetAsFloat(FTabelas->LancamentoTblVrEntrada->AsFloat() + 1);
    entries->Post();
    CommitPendingWrites();
    WaitForUser();
}

double SearchPerKeystroke(int order, const QStringList& words)
{
    FLancamento->ComboBox1->setCurrentIndex(order);
    // Setting the index from code does not emit this signal, so it is sent by hand.
    emit FLancamento->ComboBox1->activated(order); // as the user's pick does
    WaitForUser();
    int keystrokes = 0;
    QElapsedTimer clock;
    clock.start();
    for (const QString& word : words) {
        for (int n = 1; n <= word.size(); ++n, ++keystrokes)
            FLancamento->Edit1->setText(word.left(n)); // runs the search
    }
    // The words must hold at least one character between them, as this divides by the keystrokes.
    // "abc" counts three: "a", "ab", "abc".
    return seconds(clock) * 1e6 / keystrokes;
}

QStringList HistorySearches()
{
    QStringList words;
    // A fixed seed: each run searches for the same words.
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i)
        words << QString::fromUtf8(BenchHistories()[size_t(random.bounded(int(BenchHistories().size())))]).toLower()
                     + u' ' + QString::number(random.bounded(100000));
    return words;
}

QStringList NumberSearches()
{
    QStringList words;
    QRandomGenerator random(8);
    // The upper bound is left out, so the numbers run from 1 to 999,999.
    for (int i = 0; i < 200; ++i)
        words << QString::number(random.bounded(1, kMillionEntries));
    return words;
}
