// Speed of the entries window's routines at 1,000,000 entries, on encrypted
// table files in the folder given as the first argument, through the window
// itself (its grids and boxes bound to the data module, as in the program):
// - the window opened, its rows painted, and the rest of its order read
//   while it waits for the user;
// - the balances tab (RecalcBalances) after a change in the last 1 % of the
//   entries in date order, after a change in the first entry (every balance
//   changes), with the progress bar's paints counted, and with nothing
//   changed;
// - the daily-totals tab (BuildDailyTotals) on the history index, the order
//   the search tab leaves;
// - the search box, one keystroke at a time (FindNearest), by history and by
//   number.
// Each time includes committing the writes, as the return to the event loop
// does in the program. Between the steps the program waits for the user: what
// it does meanwhile (the rest of a large order read in slices, idle_work.h)
// is done before the next step, outside its time. The storage floors (direct_file.h) are measured last,
// on the same file: the balances' floor rewrites balances.

#include "support/budget.h"
#include "support/direct_file.h"
#include "support/million_entries.h"
#include "platform/table/money.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "entries/entries_window.h"
#include "platform/forms/application.h"
#include "platform/forms/clock.h"
#include "platform/forms/page_control.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/idle_work.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"
#include "platform/table/table_files.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kEntries = 1'000'000;
const QString kPassword = QStringLiteral("bench");
const QDate kFirstDay(2016, 1, 1);
constexpr int kDays = 3650;

// The four files, with a million entries over ten years, typed in date
// order but for one in twenty typed a few days late, amounts in cents.
void makeInstallation(const QString& folder)
{
    for (const TableLayout& layout : InstallationLayouts())
        CreateTableFile(folder + u'/' + layout.fileName, layout.schema, kPassword);
    const std::shared_ptr<TableFile> file = TableFile::open(folder + u'/' + kMovtosFile, {kPassword});
    file->beginBulkLoad();
    QRandomGenerator random(20240301);
    for (int i = 0; i < kEntries; ++i) {
        const double cents = double(random.bounded(1, 500000)) / 100;
        const bool in = random.bounded(2) == 0;
        int day = int(qint64(i) * kDays / kEntries);
        if (random.bounded(20) == 0)
            day = std::max(0, day - int(random.bounded(1, 6)));
        Record row{QVariant(),
                   kFirstDay.addDays(day),
                   QString::fromUtf8(BenchHistories()[size_t(random.bounded(int(BenchHistories().size())))]) + u' '
                       + QString::number(random.bounded(100000)),
                   QString::number(random.bounded(100000)),
                   in ? QVariant(cents) : QVariant(),
                   in ? QVariant() : QVariant(cents),
                   QVariant()};
        file->insertRow(row);
    }
    file->endBulkLoad();
}

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

double seconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

// The floor of a recomputation: every row number in date order and every
// amount read, the running balances summed in memory, and the balances of
// the last `share` of the entries in date order written in row order, all
// in one transaction.
double balancesFloor(const QString& path, double share)
{
    DirectFile direct(path, kPassword);
    return SecondsOf([&] {
        direct.exec("BEGIN;");
        std::vector<qint64> inDateOrder;
        inDateOrder.reserve(kEntries);
        direct.query("SELECT rowid FROM data INDEXED BY \"MovData\" ORDER BY \"Data\", \"Nlancto\"", {},
                     [&](sqlite3_stmt* s) { inDateOrder.push_back(sqlite3_column_int64(s, 0)); });
        std::vector<double> amount(size_t(kEntries) + 1);
        direct.query("SELECT rowid, \"VrEntrada\", \"VrSaida\" FROM data", {}, [&](sqlite3_stmt* s) {
            const auto rowid = size_t(sqlite3_column_int64(s, 0));
            if (rowid < amount.size())
                amount[rowid] = sqlite3_column_double(s, 1) - sqlite3_column_double(s, 2);
        });
        std::vector<std::pair<qint64, double>> writes;
        const size_t firstWritten = size_t(double(inDateOrder.size()) * (1 - share));
        Money balance;
        for (size_t p = 0; p < inDateOrder.size(); ++p) {
            balance += Money::FromFloat(amount[size_t(inDateOrder[p])]);
            if (p >= firstWritten)
                writes.emplace_back(inDateOrder[p], balance.AsFloat());
        }
        std::sort(writes.begin(), writes.end());
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(direct.db(), "UPDATE data SET \"VrSaldo\" = ?1 WHERE rowid = ?2", -1, &update, nullptr);
        for (const auto& [rowid, value] : writes) {
            sqlite3_bind_double(update, 1, value);
            sqlite3_bind_int64(update, 2, rowid);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        direct.exec("COMMIT;");
    });
}

// The floor of reading the history order: every row number in it, through
// its index.
double historyOrderFloor(const QString& path)
{
    DirectFile direct(path, kPassword);
    return SecondsOf([&] {
        direct.query("SELECT rowid, \"#fold Historico\" FROM data INDEXED BY \"Hstorico\" "
                     "ORDER BY \"#fold Historico\", rowid",
                     {}, {});
    });
}

// The floor of the daily totals: the two days' entries through the date index.
double dailyTotalsFloor(const QString& path, const QDate& today)
{
    DirectFile direct(path, kPassword);
    return SecondsOf([&] {
        direct.query("SELECT * FROM data INDEXED BY \"MovData\" WHERE \"Data\" >= ?1 AND \"Data\" <= ?2",
                     [&](sqlite3_stmt* s) {
                         sqlite3_bind_int64(s, 1, today.addDays(-1).toJulianDay());
                         sqlite3_bind_int64(s, 2, today.toJulianDay());
                     },
                     {});
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    Application->Initialize();
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("entries"));
    QDir().mkpath(folder);
    Session.AddPassword(kPassword);
    Session.AddStandardAlias(kTablesAlias, folder + u'/', QStringLiteral("Paradox"));
    // The data is made once per folder (the bench runner gives a new one).
    const bool fresh = !QFile::exists(folder + u'/' + kMovtosFile);
    if (fresh)
        makeInstallation(folder);

    Application->CreateForm(FTabelas);
    QElapsedTimer opening;
    opening.start();
    FLancamento = MakeForm<TFLancamento>();
    FLancamento->Show();
    (void)QTest::qWaitForWindowExposed(FLancamento);
    QCoreApplication::processEvents();
    const double opened = seconds(opening);
    TTable* entries = FTabelas->LancamentoTbl;
    // The program waiting for the user's next step.
    const auto waitForUser = [] {
        QCoreApplication::processEvents();
        FinishIdleWork();
    };
    QElapsedTimer idle;
    idle.start();
    waitForUser(); // the rest of the history order, read in slices
    const double restRead = seconds(idle);

    // Selects a tab as the user does; its show event runs. Returns the time
    // until the tab's work is done and written.
    const auto showTab = [&](TTabSheet* tab) {
        QElapsedTimer clock;
        clock.start();
        FLancamento->PageControl1->SetActivePage(tab);
        CommitPendingWrites();
        const double taken = seconds(clock);
        waitForUser();
        return taken;
    };
    const auto recalc = [&] { return showTab(FLancamento->TabSheet2); };
    // Changes the amount in of the entry at a position in date order.
    const auto changeAt = [&](int position) {
        entries->SetIndexName(QStringLiteral("MovData"));
        entries->First();
        for (int i = 0; i < position; ++i)
            entries->Next();
        entries->Edit();
        FTabelas->LancamentoTblVrEntrada->SetAsFloat(FTabelas->LancamentoTblVrEntrada->AsFloat() + 1);
        entries->Post();
        CommitPendingWrites();
        waitForUser();
    };

    if (fresh) {
        recalc(); // every balance written for the first time
        showTab(FLancamento->TabSheet1);
    }

    reportFigure("entries window opened, rows painted (1M entries)", opened, "s", 0.15);
    const QString movtos = folder + u'/' + kMovtosFile;
    changeAt(kEntries - kEntries / 100);
    const double lastPercent = recalc();

    showTab(FLancamento->TabSheet1);
    PaintCounter counter;
    FLancamento->ProgressBar2->installEventFilter(&counter);
    changeAt(0);
    const double everyBalance = recalc();
    FLancamento->ProgressBar2->removeEventFilter(&counter);
    const int paints = counter.paints;
    showTab(FLancamento->TabSheet1);
    const double nothing = recalc();

    Clock::Pin(QDateTime(kFirstDay.addDays(kDays / 2), QTime(12, 0)));
    showTab(FLancamento->TabSheet1); // the history index
    const double dailyTotals = showTab(FLancamento->TabSheet4);
    if (FLancamento->ProgressBar1->value() != 100)
        std::fprintf(stderr, "BuildDailyTotals did not finish\n");
    showTab(FLancamento->TabSheet1);

    // The search box, one keystroke at a time.
    const auto typing = [&](int order, const QStringList& words) {
        FLancamento->ComboBox1->setCurrentIndex(order);
        emit FLancamento->ComboBox1->activated(order); // as the user's pick does
        waitForUser();
        int keystrokes = 0;
        QElapsedTimer clock;
        clock.start();
        for (const QString& word : words) {
            for (int n = 1; n <= word.size(); ++n, ++keystrokes)
                FLancamento->Edit1->setText(word.left(n)); // runs the search
        }
        return seconds(clock) * 1e6 / keystrokes;
    };
    QStringList histories, numbers;
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        histories << QString::fromUtf8(BenchHistories()[size_t(random.bounded(int(BenchHistories().size())))]).toLower()
                         + u' ' + QString::number(random.bounded(100000));
        numbers << QString::number(random.bounded(1, kEntries));
    }
    reportFigure("FindNearest per keystroke, history search (1M entries)", typing(0, histories), "us", 50);
    reportFigure("FindNearest per keystroke, number search (1M entries)", typing(1, numbers), "us", 50);

    delete FLancamento;
    FLancamento = nullptr;
    CommitPendingWrites();

    const QDate today = Clock::Today();
    reportFigure("the rest of the history order, read while the window waits (1M entries)", restRead, "s", 0.3,
                 Better::Lower, historyOrderFloor(movtos));
    reportFigure("BuildDailyTotals on the history index (1M entries)", dailyTotals, "s", 0.02, Better::Lower,
                 dailyTotalsFloor(movtos, today));
    const double percentFloor = balancesFloor(movtos, 0.01);
    reportFigure("RecalcBalances after a change in the last 1 % (1M entries)", lastPercent, "s", 0.8, Better::Lower,
                 percentFloor);
    reportFigure("RecalcBalances with nothing changed (1M entries)", nothing, "s", 0.8, Better::Lower, percentFloor);
    reportFigure("RecalcBalances after a change in the first entry (1M entries)", everyBalance, "s", 4.5, Better::Lower,
                 balancesFloor(movtos, 1.0));
    reportFigure("progress bar paints during that recomputation", paints, "paints", 100, Better::Higher);
    return 0;
}
