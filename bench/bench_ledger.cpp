// What the record of changes costs, on encrypted table files in the folder
// given as the first argument:
// - a save as the user makes it: the history typed into the entries
//   window's box and its save button pressed, until the window has painted
//   again, on an installation of 10,000 entries, first before the record of
//   changes is registered, then with it (the tables opened again), the
//   median of many saves each; beside it, the engine's post and commit alone
//   on two files, one recorded and one under another name that nobody
//   watches, taken in turns;
// - the proof of the record and the seals (LedgerProblems) of 1,000,000
//   entries typed over ten years with every change on record, a tenth of them
//   edited later and each month closed, against the check's integrity pass of
//   the same file (what `check` reads for every table).

#include "support/budget.h"
#include "data/tabelas.h"
#include "data/table_layouts.h"
#include "entries/entries_window.h"
#include "platform/forms/application.h"
#include "platform/forms/db_edit.h"
#include "platform/forms/speed_button.h"
#include "ledger/ledger_check.h"
#include "ledger/ledger_tables.h"
#include "ledger/seal.h"
#include "platform/table/extra_tables.h"
#include "platform/table/field.h"
#include "platform/table/session.h"
#include "platform/table/table.h"
#include "platform/table/table_file.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/table_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kEntries = 1'000'000;
constexpr int kSaves = 300;
const QString kPassword = QStringLiteral("bench");
const QString kUnwatched = QStringLiteral("Movtos-sem-registro.DB");
const QDate kFirstDay(2016, 1, 1);
constexpr int kDays = 3650;

double seconds(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Record entryRow(QRandomGenerator& random, int i)
{
    const double cents = double(random.bounded(1, 500000)) / 100;
    const bool in = random.bounded(2) == 0;
    return Record{QVariant(),
                  kFirstDay.addDays(int(qint64(i) * kDays / kEntries)),
                  QStringLiteral("Lançamento %1").arg(random.bounded(100000)),
                  QString::number(random.bounded(100000)),
                  in ? QVariant(cents) : QVariant(),
                  in ? QVariant() : QVariant(cents),
                  QVariant()};
}

// A file of 10,000 entries, as a small company types in a few years.
void makeEntries(const QString& path)
{
    QFile::remove(path);
    CreateTableFile(path, MovtosLayout(), kPassword);
    const std::shared_ptr<TableFile> file = TableFile::open(path, {kPassword});
    QRandomGenerator random(20250301);
    file->beginBulkLoad();
    for (int i = 0; i < 10000; ++i) {
        Record row = entryRow(random, i * 100);
        file->insertRow(row);
    }
    file->endBulkLoad();
}

// Saves made in the entries window: the last entry's history typed anew and
// the save button pressed, until the window has painted again.
std::vector<double> windowSaves(int first)
{
    TTable* entries = FTabelas->LancamentoTbl;
    entries->SetIndexName(QStringLiteral("Nancto"));
    entries->Last();
    QCoreApplication::processEvents();
    std::vector<double> times;
    for (int n = first; n < first + kSaves; ++n) {
        FLancamento->DBEdit3->setFocus();
        FLancamento->DBEdit3->selectAll();
        QTest::keyClicks(FLancamento->DBEdit3, QStringLiteral("Venda %1").arg(n));
        QElapsedTimer clock;
        clock.start();
        FLancamento->SpeedButton6->click();
        QCoreApplication::processEvents();
        times.push_back(seconds(clock));
    }
    return times;
}

void saves(const QString& root)
{
    const QString folder = QDir(root).filePath(QStringLiteral("janela"));
    QDir().mkpath(folder);
    for (const TableLayout& layout : InstallationLayouts())
        if (layout.fileName != kMovtosFile)
            CreateTableFile(QDir(folder).filePath(layout.fileName), layout.schema, kPassword);
    makeEntries(QDir(folder).filePath(kMovtosFile));
    Session.AddStandardAlias(kTablesAlias, folder + u'/', QStringLiteral("Paradox"));
    Application->CreateForm(FTabelas);
    FLancamento = MakeForm<TFLancamento>();
    FLancamento->Show();
    (void)QTest::qWaitForWindowExposed(FLancamento);
    QCoreApplication::processEvents();

    const double without = median(windowSaves(0));
    // From here on the entries file is watched: its tables are opened again.
    FTabelas->LancamentoTbl->Cancel();
    FTabelas->LancamentoTbl->Close();
    ReleaseIdleTableFiles();
    RegisterLedger();
    FTabelas->LancamentoTbl->Open();
    const double with = median(windowSaves(kSaves));
    std::printf("ledger: a save in the entries window with its record %.2f ms, without %.2f ms (medians of %d)\n",
                with * 1e3, without * 1e3, kSaves);
    reportFigure("ledger_window_save_recorded_vs_plain", with / without, "x", 1.1);

    // The engine's post and commit alone, in turns on two files.
    const QString watched = QDir(root).filePath(kMovtosFile);
    const QString unwatched = QDir(root).filePath(kUnwatched);
    makeEntries(watched);
    makeEntries(unwatched);
    TTable recorded, plain;
    for (auto [table, name] : {std::pair{&recorded, kMovtosFile}, std::pair{&plain, kUnwatched}}) {
        table->SetDatabaseName(root);
        table->SetTableName(name);
        table->Open();
        table->Last();
    }
    std::vector<double> postsWith, postsWithout;
    for (int n = 0; n < kSaves; ++n)
        for (auto [table, times] : {std::pair{&recorded, &postsWith}, std::pair{&plain, &postsWithout}}) {
            table->Edit();
            table->FieldByName(QStringLiteral("Historico"))->SetAsString(QStringLiteral("Venda %1").arg(n));
            QElapsedTimer clock;
            clock.start();
            table->Post();
            table->Commit();
            times->push_back(seconds(clock));
        }
    std::printf("ledger: the post and commit alone with its record %.3f ms, without %.3f ms (%.2fx)\n",
                median(postsWith) * 1e3, median(postsWithout) * 1e3, median(postsWith) / median(postsWithout));
}

void proof(const QString& folder)
{
    const QString path = QDir(folder).filePath(kMovtosFile);
    ReleaseIdleTableFiles();
    QFile::remove(path);
    CreateTableFile(path, MovtosLayout(), kPassword);
    QElapsedTimer clock;
    clock.start();
    {
        const std::shared_ptr<TableFile> file = TableFile::open(path, {kPassword});
        QRandomGenerator random(20160101);
        file->beginBulkLoad();
        for (int i = 0; i < kEntries; ++i) {
            Record row = entryRow(random, i);
            file->insertRow(row);
        }
        file->endBulkLoad();
        // A tenth edited later, each edit on record.
        file->beginBulkLoad();
        for (int i = 0; i < kEntries / 10; ++i) {
            const qint64 rowid = 1 + qint64(random.bounded(kEntries));
            const Record before = file->readRow(rowid, TableFile::RowCache::Bypass);
            Record after = before;
            after[2] = before[2].toString() + QStringLiteral(" (corrigido)");
            file->updateRow(rowid, before, after);
        }
        file->endBulkLoad();
    }
    ExtraTables file = ExtraTables::Writable(path, {kPassword});
    file.AllOrNothing([&] {
        for (QDate month = kFirstDay; month < kFirstDay.addDays(kDays); month = month.addMonths(1))
            SealThrough(file, month.addMonths(1).addDays(-1), QString());
    });
    std::printf("ledger: %d entries, %d edits and 120 closings on record in %.1f s\n", kEntries, kEntries / 10,
                seconds(clock));

    std::vector<double> proofs, passes;
    for (int i = 0; i < 3; ++i) {
        clock.restart();
        const QStringList problems = LedgerProblems(path, {kPassword});
        proofs.push_back(seconds(clock));
        if (!problems.isEmpty())
            std::printf("ledger: the proof found %s\n", problems.first().toLocal8Bit().constData());
        clock.restart();
        CheckTableFile(path, {kPassword}, TableFileReading::Untouched, TableFileDepth::Full);
        passes.push_back(seconds(clock));
    }
    const double a = median(proofs);
    const double b = median(passes);
    std::printf("ledger: proof of the record and seals %.2f s, integrity pass %.2f s\n", a, b);
    reportFigure("ledger_proof_1M_vs_integrity_pass", a / b, "x", 2.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    Application->Initialize();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    Session.AddPassword(kPassword);
    saves(folder);
    proof(folder);
    ReleaseIdleTableFiles();
    return 0;
}
