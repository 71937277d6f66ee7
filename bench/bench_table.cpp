// The table engine at 1,000,000 entries, encrypted, one core: open and
// reload, FindNearest, a full Edit+Post pass in date order (every balance
// changing, then only the last 1 %), a full read pass, the grid's random
// row access, snapshots for reports, and the peak memory of it all.
// argv[1]: a scratch folder for the table file.

#include "support/budget.h"

#include "data/table_layouts.h"
#include "platform/table/commit_scheduler.h"
#include "platform/table/idle_work.h"
#include "platform/table/money.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_files.h"
#include "platform/table/table_file_pool.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kEntries = 1000000;
const QString kPassword = QStringLiteral("senha do benchmark");

using Clock = std::chrono::steady_clock;

double secondsOf(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const char* const kHistories[] = {
    "Venda à vista",
    "Venda de mercadorias",
    "Recebimento de cliente",
    "Prestação de serviços",
    "Pagamento de fornecedor",
    "Aluguel da loja",
    "Conta de energia elétrica",
    "Conta de água e esgoto",
    "Telefone e internet",
    "Salários e encargos",
    "Impostos - DAS",
    "Combustível",
    "Frete de mercadorias",
    "Manutenção de equipamentos",
    "Tarifa bancária",
    "Depósito bancário",
    "Retirada do banco",
    "Material de escritório",
    "Ágio na venda",
    "Óleo para o gerador",
};

struct Fields {
    TField* data;
    TField* historico;
    TField* docto;
    TField* entrada;
    TField* saida;
    TField* saldo;
};

Fields fieldsOf(TTable& t)
{
    return {t.FieldByName("Data"),      t.FieldByName("Historico"), t.FieldByName("Docto"),
            t.FieldByName("VrEntrada"), t.FieldByName("VrSaida"),   t.FieldByName("VrSaldo")};
}

// About 300 entries a working day over nine years, typed in date order but
// for one in twenty typed a few days late.
void fill(TTable& t)
{
    QRandomGenerator random(1234);
    const Fields f = fieldsOf(t);
    const QDate start(2000, 1, 3);
    for (int i = 0; i < kEntries; ++i) {
        int day = i / 300;
        if (random.bounded(20) == 0)
            day = std::max(0, day - int(random.bounded(1, 6)));
        t.Append();
        f.data->SetAsDateTime(start.addDays(day));
        f.historico->SetAsString(QStringLiteral("%1 %2")
                                     .arg(QString::fromUtf8(kHistories[random.bounded(20)]))
                                     .arg(random.bounded(1000, 9999)));
        f.docto->SetAsString(QStringLiteral("NF %1").arg(random.bounded(10000)));
        if (random.bounded(2))
            f.entrada->SetAsMoney(Money::FromFloat(random.generateDouble() * 2000));
        else
            f.saida->SetAsMoney(Money::FromFloat(random.generateDouble() * 1500));
        t.Post();
    }
    CommitPendingWrites();
}

// The balances tab's pass: one Edit and one Post per entry in date order.
int balancePass(TTable& t)
{
    const Fields f = fieldsOf(t);
    t.SetIndexName("MovData");
    Money balance;
    int rows = 0;
    for (t.First(); !t.Eof(); t.Next(), ++rows) {
        t.Edit();
        balance += f.entrada->AsMoney() - f.saida->AsMoney();
        f.saldo->SetAsMoney(balance);
        t.Post();
    }
    CommitPendingWrites();
    return rows;
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    const QString path = QDir(folder).filePath("Movtos.DB");
    QFile::remove(path);
    CreateTableFile(path, MovtosLayout(), kPassword);
    Session.AddPassword(kPassword);

    TTable t;
    t.SetDatabaseName(folder);
    t.SetTableName("Movtos.DB");
    const double firstOpen = secondsOf([&] { t.Open(); });
    const double filling = secondsOf([&] { fill(t); });
    std::printf("table: %d entries posted one by one in %.1f s (%.0f µs each); first open %.3f s\n", kEntries, filling,
                filling * 1e6 / kEntries, firstOpen);

    // Open and reload: Close then Open, the connection kept by the session.
    t.SetIndexName("MovData");
    std::vector<double> reloads;
    for (int i = 0; i < 5; ++i)
        reloads.push_back(secondsOf([&] {
            t.Close();
            t.Open();
        }));
    std::sort(reloads.begin(), reloads.end());
    reportFigure("table_reload_1M", reloads[2], "s", 0.5);
    ReleaseIdleTableFiles();
    t.Close();
    ReleaseIdleTableFiles();
    std::printf("table: open with key derivation %.3f s\n", secondsOf([&] { t.Open(); }));

    QRandomGenerator random(99);
    constexpr int kSearches = 5000;
    // Each order is read whole before the searches, as it is while the
    // program waits for the user's first keystroke.
    t.SetIndexName("MovData");
    FinishIdleWork();
    QStringList dates;
    for (int i = 0; i < kSearches; ++i)
        dates << QDate(2000, 1, 1).addDays(random.bounded(3400)).toString("dd/MM/yyyy");
    const double byDate = secondsOf([&] {
        for (const QString& d : dates)
            t.FindNearest(d);
    });
    reportFigure("table_findnearest_movdata", byDate * 1e6 / kSearches, "us", 50);
    t.SetIndexName("Hstorico");
    FinishIdleWork();
    QStringList texts;
    for (int i = 0; i < kSearches; ++i)
        texts << QString::fromUtf8(kHistories[random.bounded(20)]).left(int(random.bounded(1, 12))).toLower();
    const double byText = secondsOf([&] {
        for (const QString& s : texts)
            t.FindNearest(s);
    });
    reportFigure("table_findnearest_hstorico", byText * 1e6 / kSearches, "us", 50);

    // Full passes.
    int rows = 0;
    const double allChange = secondsOf([&] { rows = balancePass(t); });
    reportFigure("table_edit_post_pass_all_change", allChange, "s", 15);
    // An entry near the end of the book changes: only the last 1 % of
    // balances change, the rest are written as they were (not at all).
    t.FindNearest(QDate(2000, 1, 3).addDays(kEntries / 300 * 99 / 100).toString("dd/MM/yyyy"));
    t.Edit();
    fieldsOf(t).entrada->SetAsFloat(fieldsOf(t).entrada->AsFloat() + 10);
    t.Post();
    const double lastPercent = secondsOf([&] { balancePass(t); });
    reportFigure("table_edit_post_pass_last_1pct", lastPercent, "s", 4);

    const Fields f = fieldsOf(t);
    double sum = 0;
    const double readPass = secondsOf([&] {
        for (t.First(); !t.Eof(); t.Next())
            sum +=
                f.entrada->AsFloat() - f.saida->AsFloat() + f.historico->AsString().size() + f.data->AsDateTime().day();
    });
    reportFigure("table_read_pass", readPass, "s", 3);

    // The grid: rows drawn at random positions, every column's text.
    constexpr int kDraws = 20000;
    const double draws = secondsOf([&] {
        for (int i = 0; i < kDraws; ++i) {
            TTable::RowScope row(t, int(random.bounded(t.RecordCount())));
            for (TField* field : {f.data, f.historico, f.docto, f.entrada, f.saida, f.saldo})
                sum += field->DisplayText().size();
        }
    });
    reportFigure("table_grid_random_row", draws * 1e6 / kDraws, "us", 100);

    // Report snapshots: a month of the book, and the whole book.
    const QList<TField*> columns{t.FieldByName("Nlancto"), f.data, f.historico, f.docto, f.entrada, f.saida, f.saldo};
    t.SetIndexName("MovData");
    const double monthFilter = secondsOf([&] {
        t.SetFilter("Data >= '01/03/2004'and Data <= '31/03/2004'");
        t.SetFiltered(true);
    });
    reportFigure("table_filter_period_1M", monthFilter, "s", 0.5);
    int monthRows = 0;
    const double month = secondsOf([&] { monthRows = t.CopyRows(columns).RowCount(); });
    reportFigure("table_snapshot_month", month, "s", 0.2);
    t.SetFiltered(false);
    int allRows = 0;
    const double whole = secondsOf([&] { allRows = t.CopyRows(columns).RowCount(); });
    reportFigure("table_snapshot_all_1M", whole, "s", 2);
    std::printf("table: %d rows in the pass, %d in the month, %d in the book (%g)\n", rows, monthRows, allRows,
                sum > 0 ? 1.0 : 0.0);

    reportFigure("table_peak_memory", peakMegabytes(), "MB", 200);
    t.Close();
    Session.Close();
    return 0;
}
