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
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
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

// The figures, in the order they are measured.
constexpr const char* kOpened = "entries window opened, rows painted (1M entries)";
constexpr const char* kHistorySearch = "FindNearest per keystroke, history search (1M entries)";
constexpr const char* kNumberSearch = "FindNearest per keystroke, number search (1M entries)";
constexpr const char* kLastPercent = "RecalcBalances after a change in the last 1 % (1M entries)";
constexpr const char* kEveryBalance = "RecalcBalances after a change in the first entry (1M entries)";
constexpr const char* kYear = "cash book from Visualiza to the first preview page, one year (1M entries)";
constexpr const char* kWholeBook = "cash book from Visualiza to the first preview page, whole book (1M entries)";
constexpr const char* kFigureOrder[] = {kOpened,       kHistorySearch, kNumberSearch, kLastPercent,
                                        kEveryBalance, kYear,          kWholeBook};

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

    handOver(kOpened, OpenEntriesWindow(), "s");
    WaitForUser();                          // the rest of the history order, read in slices
    ShowEntriesTab(FLancamento->TabSheet2); // the balances as the load left them, checked
    ShowEntriesTab(FLancamento->TabSheet1);
    handOver(kHistorySearch, SearchPerKeystroke(0, HistorySearches()), "us");
    handOver(kNumberSearch, SearchPerKeystroke(1, NumberSearches()), "us");
    ChangeAmountInAt(kMillionEntries - kMillionEntries / 100);
    handOver(kLastPercent, ShowEntriesTab(FLancamento->TabSheet2), "s");
    ShowEntriesTab(FLancamento->TabSheet1);
    ChangeAmountInAt(0);
    handOver(kEveryBalance, ShowEntriesTab(FLancamento->TabSheet2), "s");
    ShowEntriesTab(FLancamento->TabSheet1);
    delete FLancamento;
    FLancamento = nullptr;

    // The session's first book checks the balances first: not measured here.
    VisualizaToFirstPage(QStringLiteral("01/01/2021"), QStringLiteral("31/12/2021"));
    FinishPreview();
    handOver(kYear, VisualizaToFirstPage(QStringLiteral("01/01/2021"), QStringLiteral("31/12/2021")), "s");
    FinishPreview();
    handOver(kWholeBook, VisualizaToFirstPage(QStringLiteral("01/01/2016"), QStringLiteral("31/12/2025")), "s");
    FinishPreview();
    return 0;
}

// What the measuring program handed over for a place: its figures by
// name, and, when it was stopped at the time limit, the seconds it had
// spent since its last figure (on the figure after it).
struct Measured {
    Figures figures;
    double stoppedAfter = 0;
};

// The longest one place may take: a figure far beyond its budget is
// reported with the time it had taken when stopped, not waited for.
constexpr int kPlaceLimitSeconds = 600;

// Runs the measuring program for `place`, reading its figures as they come.
Measured figuresOf(const char* program, const QString& place)
{
    QProcess measuring;
    measuring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    measuring.start(QString::fromLocal8Bit(program), {QStringLiteral("--place"), place});
    Measured measured;
    QByteArray pending;
    QElapsedTimer sinceLast;
    sinceLast.start();
    const QDeadlineTimer limit{std::chrono::seconds(kPlaceLimitSeconds)};
    while (measuring.state() != QProcess::NotRunning) {
        if (limit.hasExpired()) {
            measured.stoppedAfter = double(sinceLast.elapsed()) / 1000;
            measuring.kill();
            measuring.waitForFinished(-1);
            break;
        }
        measuring.waitForReadyRead(1000);
        pending += measuring.readAllStandardOutput();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> parts = pending.left(end).split('\t');
            pending.remove(0, end + 1);
            if (parts.size() == 3) {
                measured.figures[parts[0].toStdString()] = {parts[1].toDouble(), parts[2].toStdString()};
                sinceLast.restart();
            }
        }
    }
    if (measured.stoppedAfter > 0)
        std::fprintf(stderr, "bench_server: the measure on %s was stopped after %d s\n", qPrintable(place),
                     kPlaceLimitSeconds);
    else if (measuring.exitStatus() != QProcess::NormalExit || measuring.exitCode() != 0)
        std::fprintf(stderr, "bench_server: the measure on %s failed\n", qPrintable(place));
    return measured;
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

    const Measured onFile = figuresOf(argv[0], folder);
    const Measured onServer = figuresOf(argv[0], company);
    // In the order the figures were measured; the first one the server's
    // measure did not reach, when it was stopped, with the time spent since
    // the figure before it.
    bool stoppedShown = false;
    for (const char* name : kFigureOrder) {
        const auto file = onFile.figures.find(name);
        if (file == onFile.figures.end())
            continue;
        const auto server = onServer.figures.find(name);
        if (server != onServer.figures.end()) {
            reportBesideFile(name, server->second.value, file->second.value, file->second.unit);
        } else if (onServer.stoppedAfter > 0 && !stoppedShown && file->second.unit == "s") {
            reportBesideFile(std::string(name) + ", not finished when stopped: seconds since the figure before it",
                             onServer.stoppedAfter, file->second.value, "s");
            stoppedShown = true;
        }
    }
    QDir(folder).removeRecursively();
    return 0;
}
