// The office server's figures beside the files': a million entries made by
// the same bulk load in a folder and on a company of a PostgreSQL 15 server
// of this program's own (set up as an office's would be: every commit
// flushed to disk; private_server.h), then, for each of the two places, the
// same work through the program's windows, measured in a program started
// again for that place:
// - the entries window opened and painted, the search box per keystroke
//   (FindNearest) by history and by number, the balances tab
//   (RecalcBalances) after a change in the last 1 % of the entries in date
//   order and after a change in the first entry (every balance changes);
// - the cash book from "Visualiza" to its first preview page, one year and
//   the whole book, after the session's first.
// Each server figure is printed with the file's as its floor and a budget
// of three times it. The server is reached on its Unix socket: an office's
// network adds its own round trips to these.
//
// Without the PostgreSQL server programs the figures are left out, said in
// one line.

#include "support/budget.h"
#include "support/cash_book_steps.h"
#include "support/entries_window_steps.h"
#include "support/million_entries.h"
#include "private_server.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "entries/entries_window.h"
#include "ledger/ledger_tables.h"
#include "platform/errors/errors.h"
#include "platform/forms/application.h"
#include "platform/table/session.h"
#include "reports/cash_book_report.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

const QString kPassword = QStringLiteral("bench");

// One measured figure of a place, as the measuring program hands it over.
struct Figure {
    double value;
    std::string unit;
};
using Figures = std::map<std::string, Figure>;

void handOver(const char* name, double value, const char* unit)
{
    std::printf("%s\t%.9g\t%s\n", name, value, unit);
    std::fflush(stdout);
}

// The figures of one place, in this program started again for it.
int measurePlace(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    Application->Initialize();
    Session.AddPassword(kPassword);
    RegisterLedger(); // as the program has it: the entries' own tables and rules
    Session.AddStandardAlias(kTablesAlias, QString::fromLocal8Bit(argv[2]), QStringLiteral("Paradox"));
    Application->CreateForm(FTabelas);
    Application->CreateForm(FRelLancamento);

    handOver("entries window opened, rows painted (1M entries)", OpenEntriesWindow(), "s");
    WaitForUser();                          // the rest of the history order, read in slices
    ShowEntriesTab(FLancamento->TabSheet2); // the balances as the load left them, checked
    ShowEntriesTab(FLancamento->TabSheet1);
    handOver("FindNearest per keystroke, history search (1M entries)", SearchPerKeystroke(0, HistorySearches()), "us");
    handOver("FindNearest per keystroke, number search (1M entries)", SearchPerKeystroke(1, NumberSearches()), "us");
    ChangeAmountInAt(kMillionEntries - kMillionEntries / 100);
    handOver("RecalcBalances after a change in the last 1 % (1M entries)", ShowEntriesTab(FLancamento->TabSheet2), "s");
    ShowEntriesTab(FLancamento->TabSheet1);
    ChangeAmountInAt(0);
    handOver("RecalcBalances after a change in the first entry (1M entries)", ShowEntriesTab(FLancamento->TabSheet2),
             "s");
    ShowEntriesTab(FLancamento->TabSheet1);
    delete FLancamento;
    FLancamento = nullptr;

    // The session's first book checks the balances first: not measured here.
    VisualizaToFirstPage(QStringLiteral("01/01/2021"), QStringLiteral("31/12/2021"));
    FinishPreview();
    handOver("cash book from Visualiza to the first preview page, one year (1M entries)",
             VisualizaToFirstPage(QStringLiteral("01/01/2021"), QStringLiteral("31/12/2021")), "s");
    FinishPreview();
    handOver("cash book from Visualiza to the first preview page, whole book (1M entries)",
             VisualizaToFirstPage(QStringLiteral("01/01/2016"), QStringLiteral("31/12/2025")), "s");
    FinishPreview();
    return 0;
}

// Runs the measuring program for `place`; its figures by name, or none
// when it failed (said on the error output).
Figures figuresOf(const char* program, const QString& place)
{
    QProcess measuring;
    measuring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    measuring.start(QString::fromLocal8Bit(program), {QStringLiteral("--place"), place});
    measuring.waitForFinished(-1);
    Figures figures;
    if (measuring.exitStatus() != QProcess::NormalExit || measuring.exitCode() != 0) {
        std::fprintf(stderr, "bench_server: the measure on %s failed\n", qPrintable(place));
        return figures;
    }
    for (const QByteArray& line : measuring.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 3)
            figures[parts[0].toStdString()] = {parts[1].toDouble(), parts[2].toStdString()};
    }
    return figures;
}

// A server figure against three times the file's, which it shows as its floor.
void reportBesideFile(const std::string& name, double server, double file, const std::string& unit)
{
    reportFigureWithFloor("office server, " + name, server, unit, 3 * file, file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--place") == 0)
        return measurePlace(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s PASTA\n", argv[0]);
        return 2;
    }
    if (!PrivateServer::Available()) {
        std::printf("office server figures left out: the PostgreSQL 15 server programs are not installed (%s)\n",
                    qPrintable(PrivateServer::BinaryFolder()));
        return 0;
    }
    PrivateServer server(ClusterTuning::Office);
    if (!server.Running()) {
        std::fprintf(stderr, "bench_server: the server did not start: %s\n", qPrintable(server.Failure()));
        return 1;
    }
    std::printf("office server: PostgreSQL 15 on a Unix socket, fsync and synchronous_commit on, "
                "shared_buffers 512MB\n");
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("server-bench-folder"));
    QDir().mkpath(folder);
    const QString company = server.Address(QStringLiteral("milhao"));

    const double fileLoad = LoadMillionEntries(folder, kPassword);
    double serverLoad = 0;
    try {
        serverLoad = LoadMillionEntries(company, kPassword);
    } catch (const Exception& failure) {
        std::printf("office server figures left out: the company could not be made on the server: %s\n",
                    qPrintable(failure.Message()));
        QDir(folder).removeRecursively();
        return 1;
    }
    reportBesideFile("loading 1,000,000 entries in bulk (COPY)", serverLoad, fileLoad, "s");

    const Figures onFile = figuresOf(argv[0], folder);
    const Figures onServer = figuresOf(argv[0], company);
    for (const auto& [name, file] : onFile) {
        const auto found = onServer.find(name);
        if (found != onServer.end())
            reportBesideFile(name, found->second.value, file.value, file.unit);
    }
    QDir(folder).removeRecursively();
    return 0;
}
