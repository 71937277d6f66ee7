// Speed of the entries routines at 1,000,000 entries, on encrypted table
// files in the folder given as the first argument:
// - RecalcBalances after a change in the last 1 % of the entries in date
//   order, and after a change in the first entry (every balance changes),
//   with the progress bar's paints counted on a shown window;
// - BuildDailyTotals on the history index (the order the search tab leaves);
// - the search tab's FindNearest per keystroke, history and number.
// Each time includes committing the writes, as the return to the event loop
// does in the program.

#include "bench/support/budget.h"
#include "entries/daily_totals.h"
#include "entries/entry_search.h"
#include "entries/recalc_balances.h"
#include "platform/forms/clock.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/field.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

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

TableSchema entriesSchema()
{
    TableSchema schema;
    schema.fields = {
        {QStringLiteral("Nlancto"), TFieldType::ftAutoInc, 0},  {QStringLiteral("Data"), TFieldType::ftDate, 0},
        {QStringLiteral("Historico"), TFieldType::ftString, 80}, {QStringLiteral("Docto"), TFieldType::ftString, 8},
        {QStringLiteral("VrEntrada"), TFieldType::ftFloat, 0},   {QStringLiteral("VrSaida"), TFieldType::ftFloat, 0},
        {QStringLiteral("VrSaldo"), TFieldType::ftFloat, 0},
    };
    schema.indexes = {
        {QStringLiteral("MovData"), {QStringLiteral("Data"), QStringLiteral("Nlancto")}, false},
        {QStringLiteral("Hstorico"), {QStringLiteral("Historico"), QStringLiteral("Nlancto")}, true},
        {QStringLiteral("Nancto"), {QStringLiteral("Nlancto")}, false},
    };
    return schema;
}

TableSchema totalsSchema()
{
    TableSchema schema;
    schema.fields = {
        {QStringLiteral("NLanc"), TFieldType::ftFloat, 0},       {QStringLiteral("Data"), TFieldType::ftDate, 0},
        {QStringLiteral("Histórico"), TFieldType::ftString, 80}, {QStringLiteral("Documento"), TFieldType::ftString, 8},
        {QStringLiteral("VrEntrada"), TFieldType::ftFloat, 0},   {QStringLiteral("VrSaida"), TFieldType::ftFloat, 0},
        {QStringLiteral("VrSaldo"), TFieldType::ftFloat, 0},
    };
    return schema;
}

// A million entries in random date order, amounts in cents.
void fillEntries(const QString& path)
{
    TableFile::create(path, entriesSchema(), kPassword);
    const std::shared_ptr<TableFile> file = TableFile::open(path, {kPassword});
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
    file->commit();
}

TFloatField* money(TTable* table, const QString& name)
{
    auto* field = new TFloatField(table, name);
    field->SetCurrency(true);
    field->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    return field;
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
    QApplication app(argc, argv);
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("entries"));
    QDir().mkpath(folder);
    Session.AddPassword(kPassword);
    // The data is made once per folder (the bench runner gives a new one).
    const bool fresh = !QFile::exists(folder + QStringLiteral("/Movtos.DB"));
    if (fresh) {
        fillEntries(folder + QStringLiteral("/Movtos.DB"));
        TableFile::create(folder + QStringLiteral("/TabTotais.db"), totalsSchema(), kPassword);
    }

    TTable entries;
    entries.SetDatabaseName(folder);
    entries.SetTableName(QStringLiteral("Movtos.DB"));
    TField* number = new TAutoIncField(&entries, QStringLiteral("Nlancto"));
    TField* date = new TDateField(&entries, QStringLiteral("Data"));
    TField* history = new TStringField(&entries, QStringLiteral("Historico"), 80);
    TField* document = new TStringField(&entries, QStringLiteral("Docto"), 8);
    TFloatField* in = money(&entries, QStringLiteral("VrEntrada"));
    TFloatField* out = money(&entries, QStringLiteral("VrSaida"));
    TFloatField* balance = money(&entries, QStringLiteral("VrSaldo"));
    entries.Open();

    TTable totals;
    totals.SetDatabaseName(folder);
    totals.SetTableName(QStringLiteral("TabTotais.db"));
    TField* totalNumber = new TFloatField(&totals, QStringLiteral("NLanc"));
    TField* totalDate = new TDateField(&totals, QStringLiteral("Data"));
    TField* totalHistory = new TStringField(&totals, QStringLiteral("Histórico"), 80);
    TField* totalDocument = new TStringField(&totals, QStringLiteral("Documento"), 8);
    TField* totalIn = money(&totals, QStringLiteral("VrEntrada"));
    TField* totalOut = money(&totals, QStringLiteral("VrSaida"));
    TField* totalBalance = money(&totals, QStringLiteral("VrSaldo"));
    totals.Open();

    QWidget window;
    window.resize(800, 60);
    QProgressBar bar(&window);
    bar.setGeometry(8, 8, 753, 16);
    bar.setVisible(false);
    QLabel label(&window);
    QTimer timer;
    timer.setInterval(3000);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    const auto recalc = [&] {
        QElapsedTimer clock;
        clock.start();
        RecalcBalances(&entries, in, out, balance, &timer, &label, &bar);
        CommitPendingWrites();
        return seconds(clock);
    };
    // Changes the amount in of the entry at a position in date order.
    const auto changeAt = [&](int position) {
        entries.SetIndexName(QStringLiteral("MovData"));
        entries.MoveTo(position);
        entries.Edit();
        in->SetAsFloat(in->AsFloat() + 1);
        entries.Post();
        CommitPendingWrites();
    };

    if (fresh)
        recalc(); // every balance written for the first time

    changeAt(kEntries - kEntries / 100);
    reportFigure("RecalcBalances after a change in the last 1 % (1M entries)", recalc(), "s", 4);

    PaintCounter counter;
    bar.installEventFilter(&counter);
    changeAt(0);
    reportFigure("RecalcBalances after a change in the first entry (1M entries)", recalc(), "s", 15);
    bar.removeEventFilter(&counter);
    reportFigure("progress bar paints during that recomputation", counter.paints, "paints", 100, Better::Higher);

    Clock::pin(QDateTime(kFirstDay.addDays(kDays / 2), QTime(12, 0)));
    entries.SetIndexName(QStringLiteral("Hstorico"));
    {
        QProgressBar totalsBar;
        QElapsedTimer clock;
        clock.start();
        BuildDailyTotals(&totalsBar, &entries, date, in, out, number, history, document, &totals, totalDate, totalIn,
                         totalOut, totalBalance, totalNumber, totalHistory, totalDocument, &timer, &label);
        CommitPendingWrites();
        reportFigure("BuildDailyTotals on the history index (1M entries)", seconds(clock), "s", 3);
        if (totalsBar.value() != 100)
            std::fprintf(stderr, "BuildDailyTotals did not finish\n");
    }

    // The search box, one keystroke at a time.
    const auto typing = [&](const QString& index, const QStringList& words) {
        entries.SetIndexName(index);
        QLineEdit box;
        int keystrokes = 0;
        QElapsedTimer clock;
        clock.start();
        for (const QString& word : words) {
            for (int n = 1; n <= word.size(); ++n, ++keystrokes) {
                box.setText(word.left(n));
                SearchEntries(&entries, &box);
            }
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
    reportFigure("FindNearest per keystroke, history search (1M entries)",
                 typing(QStringLiteral("Hstorico"), histories), "us", 50);
    reportFigure("FindNearest per keystroke, number search (1M entries)", typing(QStringLiteral("Nancto"), numbers),
                 "us", 50);
    return 0;
}
