// Speed of the entries window's routines at 1,000,000 entries, on encrypted
// table files in the folder given as the first argument, through the window
// itself (its grids and boxes bound to the data module, as in the program):
// - the balances tab (RecalcBalances) after a change in the last 1 % of the
//   entries in date order, and after a change in the first entry (every
//   balance changes), with the progress bar's paints counted;
// - the daily-totals tab (BuildDailyTotals) on the history index, the order
//   the search tab leaves;
// - the search box, one keystroke at a time (FindNearest), by history and by
//   number.
// Each time includes committing the writes, as the return to the event loop
// does in the program.

#include "bench/support/budget.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "entries/entries_window.h"
#include "platform/forms/application.h"
#include "platform/forms/clock.h"
#include "platform/forms/page_control.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kEntries = 1'000'000;
const QString kPassword = QStringLiteral("bench");
const QDate kFirstDay(2016, 1, 1);
constexpr int kDays = 3650;

const char* const kHistories[] = {
    "Pagamento fornecedor", "Venda à vista", "Água e esgoto", "Energia elétrica", "Aluguel da loja",
    "Salários", "Pró-labore", "Retirada do sócio", "Depósito bancário", "Troco do caixa",
    "Material de escritório", "Combustível", "Frete", "Impostos municipais", "Telefone e internet",
    "Manutenção", "Recebimento de cliente", "Serviços prestados", "Compra de mercadorias", "Tarifa bancária",
};

// The four files, with a million entries in random date order, amounts in cents.
void makeInstallation(const QString& folder)
{
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(folder + u'/' + layout.fileName, layout.schema, kPassword);
    const std::shared_ptr<TableFile> file = TableFile::open(folder + u'/' + kMovtosFile, {kPassword});
    file->beginBulkLoad();
    QRandomGenerator random(20240301);
    for (int i = 0; i < kEntries; ++i) {
        const double cents = double(random.bounded(1, 500000)) / 100;
        const bool in = random.bounded(2) == 0;
        Record row{QVariant(),
                   kFirstDay.addDays(random.bounded(kDays)),
                   QString::fromUtf8(kHistories[random.bounded(int(std::size(kHistories)))]) + u' '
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
    FLancamento = MakeForm<TFLancamento>();
    FLancamento->Show();
    (void)QTest::qWaitForWindowExposed(FLancamento);
    QCoreApplication::processEvents();
    TTable* entries = FTabelas->LancamentoTbl;

    // Selects a tab as the user does; its show event runs. Returns the time
    // until the tab's work is done and written.
    const auto showTab = [&](TTabSheet* tab) {
        QElapsedTimer clock;
        clock.start();
        FLancamento->PageControl1->SetActivePage(tab);
        CommitPendingWrites();
        const double taken = seconds(clock);
        QCoreApplication::processEvents();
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
        QCoreApplication::processEvents();
    };

    if (fresh) {
        recalc(); // every balance written for the first time
        showTab(FLancamento->TabSheet1);
    }

    changeAt(kEntries - kEntries / 100);
    reportFigure("RecalcBalances after a change in the last 1 % (1M entries)", recalc(), "s", 4);

    showTab(FLancamento->TabSheet1);
    PaintCounter counter;
    FLancamento->ProgressBar2->installEventFilter(&counter);
    changeAt(0);
    reportFigure("RecalcBalances after a change in the first entry (1M entries)", recalc(), "s", 15);
    FLancamento->ProgressBar2->removeEventFilter(&counter);
    reportFigure("progress bar paints during that recomputation", counter.paints, "paints", 100, Better::Higher);

    Clock::pin(QDateTime(kFirstDay.addDays(kDays / 2), QTime(12, 0)));
    showTab(FLancamento->TabSheet1); // the history index
    reportFigure("BuildDailyTotals on the history index (1M entries)", showTab(FLancamento->TabSheet4), "s", 3);
    if (FLancamento->ProgressBar1->value() != 100)
        std::fprintf(stderr, "BuildDailyTotals did not finish\n");
    showTab(FLancamento->TabSheet1);

    // The search box, one keystroke at a time.
    const auto typing = [&](int order, const QStringList& words) {
        FLancamento->ComboBox1->setCurrentIndex(order);
        FLancamento->ComboBox1Change();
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
        histories << QString::fromUtf8(kHistories[random.bounded(int(std::size(kHistories)))]).toLower() + u' '
                         + QString::number(random.bounded(100000));
        numbers << QString::number(random.bounded(1, kEntries));
    }
    reportFigure("FindNearest per keystroke, history search (1M entries)", typing(0, histories), "us", 50);
    reportFigure("FindNearest per keystroke, number search (1M entries)", typing(1, numbers), "us", 50);

    delete FLancamento;
    FLancamento = nullptr;
    return 0;
}
