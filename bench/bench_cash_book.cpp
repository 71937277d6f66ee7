// The cash book at 100,000 and 1,000,000 entries, tables encrypted: loading
// the entries, the time from "Visualiza" (the first of a session, then one
// year and the whole book) and from the preview request to the first
// preview page, the whole book printed to a PDF file in pages per second,
// and the peak memory of the program with the largest book in preview; at
// 100,000 entries also the book from the command line to PDF, and what
// signing it adds to writing it; at 1,000,000 entries the peak memory of
// the export and of a book of one year. The loads run in child processes,
// and each size is measured in a program of its own (this one, started
// again), so that one's memory is not another's. With the 10,000,000-entry
// tier (support/ten_million.h) the first Visualiza of a session, a year's
// book to PDF and the two peaks of memory are measured there too, each
// followed by how it grew from 1,000,000 entries. argv[1]: a scratch folder
// for the table files and the PDF; argv[2..4], given to the program started
// again: the size, its load's seconds and the floor of that load; the other
// programs started again are named by their first argument.

#include "support/budget.h"
#include "support/direct_file.h"
#include "support/drawing_floor.h"
#include "support/ten_million.h"
#include "test_authority.h"

#include "admin/book_pages.h"
#include "admin/pdf_output.h"

#include "data/entries_for_routine.h"
#include "entries/entries_csv.h"
#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "ledger/balances_stamp.h"
#include "ledger/ledger_tables.h"
#include "platform/forms/application.h"
#include "platform/forms/mask_edit.h"
#include "platform/report/print_job.h"
#include "platform/report/qr_preview.h"
#include "platform/report/page_store.h"
#include "platform/report/quick_rep.h"
#include "platform/table/extra_tables.h"
#include "platform/table/money.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"
#include "platform/table/table_files.h"
#include "platform/table/table_file_pool.h"
#include "platform/table/text_fold.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"
#include "reports/run_cash_book.h"
#include "signing/sign_pdf_file.h"
#include "signing/signing_certificate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>
#include <QStandardPaths>

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Also the password of the 10,000,000-entry tier's installation, made here.
const QString kPassword = TenMillionPassword();

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const char* const kHistories[] = {
    "Venda à vista",
    "Venda de mercadorias",
    "Recebimento de cliente - duplicata",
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
};

// The `count` entries over ten years, a few days typed late, each with its
// running balance in date order, as a recomputation leaves them.
template <class Sink>
void makeEntries(int count, Sink sink)
{
    const QDate start(2001, 1, 2);
    const double perDay = count / 3650.0;
    struct Typed {
        int day;
        double amount; // in - out
    };
    const auto generate =
        [&](const std::function<void(int i, int day, bool in, double amount, QRandomGenerator&)>& each) {
            QRandomGenerator random(2001);
            for (int i = 0; i < count; ++i) {
                int day = int(i / perDay);
                if (random.bounded(20) == 0)
                    day = std::max(0, day - int(random.bounded(1, 6)));
                const bool in = random.bounded(2) == 0;
                each(i, day, in, Money::FromFloat(10 + random.generateDouble() * 2000).AsFloat(), random);
            }
        };
    // First the days and amounts, for the balances in date order.
    std::vector<Typed> typed(static_cast<size_t>(count));
    generate([&](int i, int day, bool in, double amount, QRandomGenerator& random) {
        typed[size_t(i)] = {day, in ? amount : -amount};
        random.bounded(16);
        random.bounded(10000);
    });
    std::vector<int> inDateOrder(static_cast<size_t>(count));
    std::iota(inDateOrder.begin(), inDateOrder.end(), 0);
    std::stable_sort(inDateOrder.begin(), inDateOrder.end(),
                     [&](int a, int b) { return typed[size_t(a)].day < typed[size_t(b)].day; });
    std::vector<double> balances(static_cast<size_t>(count));
    Money balance;
    for (const int i : inDateOrder)
        balances[size_t(i)] = (balance += Money::FromFloat(typed[size_t(i)].amount)).AsFloat();
    generate([&](int i, int day, bool in, double amount, QRandomGenerator& random) {
        Record row{QVariant(),
                   start.addDays(day),
                   QStringLiteral("%1 %2").arg(QString::fromUtf8(kHistories[random.bounded(16)])).arg(i),
                   QStringLiteral("NF %1").arg(random.bounded(10000)),
                   in ? amount : 0.0,
                   in ? 0.0 : amount,
                   balances[size_t(i)]};
        sink(row);
    });
}

QString installationFolder(const QString& scratch, int count)
{
    return scratch + QStringLiteral("/cash-book-%1").arg(count);
}

// A new installation whose entries file holds the entries, loaded in bulk.
void makeInstallation(const QString& folder, int count)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const TableLayout& layout : InstallationLayouts())
        CreateTableFile(folder + QLatin1Char('/') + layout.fileName, layout.schema, kPassword);
    const auto file = TableFile::open(folder + QLatin1Char('/') + kMovtosFile, {kPassword});
    file->beginBulkLoad();
    makeEntries(count, [&](Record& row) { file->insertRow(row); });
    file->endBulkLoad();
}

// The floor of the load: the same rows into a new entries file by direct
// inserts in one transaction, the indexes built after them.
void loadDirectly(const QString& folder, int count)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + kMovtosFile;
    for (const TableLayout& layout : InstallationLayouts())
        if (layout.fileName == kMovtosFile)
            CreateTableFile(path, layout.schema, kPassword);
    DirectFile direct(path, kPassword);
    direct.exec("BEGIN; DROP INDEX \"MovData\"; DROP INDEX \"Hstorico\";");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(direct.db(),
                       "INSERT INTO data(\"Data\", \"Historico\", \"Docto\", \"VrEntrada\", \"VrSaida\", "
                       "\"VrSaldo\", \"#fold Historico\") VALUES(?, ?, ?, ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    makeEntries(count, [&](const Record& row) {
        const QByteArray history = row[2].toString().toUtf8();
        const QByteArray docto = row[3].toString().toUtf8();
        const QByteArray folded = FoldText(row[2].toString()).toUtf8();
        sqlite3_bind_int64(insert, 1, row[1].toDate().toJulianDay());
        sqlite3_bind_text(insert, 2, history.constData(), int(history.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, docto.constData(), int(docto.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, row[4].toDouble());
        sqlite3_bind_double(insert, 5, row[5].toDouble());
        sqlite3_bind_double(insert, 6, row[6].toDouble());
        sqlite3_bind_text(insert, 7, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    });
    sqlite3_finalize(insert);
    direct.exec("PRAGMA cache_size = -262144;"
                "CREATE INDEX \"MovData\" ON data(\"Data\", \"Nlancto\");"
                "CREATE INDEX \"Hstorico\" ON data(\"#fold Historico\", \"Nlancto\"); COMMIT;");
}

// Seconds the work takes in a child process of its own.
double secondsInChild(const std::function<void()>& work)
{
    return SecondsOf([&] {
        const pid_t child = fork();
        if (child == 0) {
            work();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::exit(1);
    });
}

// The floor of a first page: the rows of the period in date order, read
// through the date index straight from the file; `limit` rows, or all.
double firstRowsFloor(const QString& folder, const QDate& from, const QDate& to, int limit)
{
    DirectFile direct(folder + QLatin1Char('/') + kMovtosFile, kPassword);
    int rows = 0;
    return SecondsOf([&] {
        direct.query(
            "SELECT \"Nlancto\", \"Data\", \"Historico\", \"Docto\", \"VrEntrada\", \"VrSaida\", "
            "\"VrSaldo\" FROM data INDEXED BY \"MovData\" WHERE \"Data\" >= ?1 AND \"Data\" <= ?2 "
            "ORDER BY \"Data\", \"Nlancto\" LIMIT ?3",
            [&](sqlite3_stmt* s) {
                sqlite3_bind_int64(s, 1, from.toJulianDay());
                sqlite3_bind_int64(s, 2, to.toJulianDay());
                sqlite3_bind_int(s, 3, limit);
            },
            [&](sqlite3_stmt* s) { rows += sqlite3_column_bytes(s, 2) > 0; });
    });
}

// The program's peak resident memory (VmHWM).
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

std::string entries(int count)
{
    if (count == 10000000)
        return "10,000,000 entries";
    return count == 1000000 ? "1,000,000 entries" : "100,000 entries";
}

// A book to PDF is held to this share of its drawing floor (the same pages
// painted alone into a PDF, measured in the same run): placing the pages,
// which the floor leaves out, may cost a print no more. It was 1,600 pages
// a second from a floor of about 1,900 on the machine first measured; the
// machines the bench runs on now draw 1,350-1,470 pages a second, so the
// figure is held to the floor it is measured beside.
constexpr double kShareOfDrawingFloor = 0.85;

void reportPagesPerSecond(const std::string& name, double pagesPerSecond, double floor)
{
    reportFigure(name, pagesPerSecond, "pages/s", kShareOfDrawingFloor * floor, Better::Higher, floor);
}

TQRPrinter* shownStore()
{
    return FVisualiza ? FVisualiza->QRPreview1->QRPrinter() : nullptr;
}

// Waits, without handling events, until the store shown has its first page.
void waitForFirstPage()
{
    while (!shownStore() || shownStore()->PageCount() < 1)
        ;
}

void waitForBuild()
{
    while (FRelLancamento->QuickRep1->Building())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void closePreview()
{
    FVisualiza->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FVisualiza = nullptr;
}

// "Visualiza" for a period: the table reloads, filters and the preview
// shows its first page. Returns the seconds to the first page.
double visualiza(const QString& from, const QString& to)
{
    TMaskEdit startEdit, endEdit;
    startEdit.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    endEdit.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    startEdit.SetText(from);
    endEdit.SetText(to);
    const auto run = Clock::now();
    {
        const EntriesForRoutine entries; // as the windows ask for the book
        RunCashBookReport(entries.Table(), &startEdit, &endEdit, FRelLancamento->QRLabel11, FRelLancamento->QRLabel9,
                          FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
    }
    waitForFirstPage();
    return since(run);
}

// A new session of the program: the tables of an installation measured
// before go, as in a program that never had them.
void newSession()
{
    delete FTabelas;
    ReleaseIdleTableFiles();
    Application->CreateForm(FTabelas);
}

// The first Visualiza of two sessions of the installation in `folder`, one
// year: the first checks every running balance (none has changed), the next
// finds the mark that they are current and works none out again. The check
// of every balance is a whole pass, its budget that of the size.
struct FirstOfSession {
    double checked, marked;
};

FirstOfSession firstOfSessions(const QString& folder, const std::string& of, double checkedBudget)
{
    FirstOfSession seconds{};
    newSession();
    seconds.checked = visualiza(QStringLiteral("01/01/2005"), QStringLiteral("31/12/2005"));
    reportFigure("cash book from the first Visualiza of a session to the first preview page, balances checked, " + of,
                 seconds.checked, "s", checkedBudget);
    waitForBuild();
    closePreview();

    newSession();
    seconds.marked = visualiza(QStringLiteral("01/01/2005"), QStringLiteral("31/12/2005"));
    reportFigure("cash book from the first Visualiza of the next session to the first preview page, balances marked "
                 "current, "
                     + of,
                 seconds.marked, "s", 0.05, Better::Lower,
                 firstRowsFloor(folder, QDate(2005, 1, 1), QDate(2005, 12, 31), -1));
    waitForBuild();
    closePreview();
    return seconds;
}

// Figures handed from a program started again to the one that started it.
void writeFigures(const QString& file, const QList<double>& figures)
{
    QStringList texts;
    for (const double figure : figures)
        texts << QString::number(figure, 'g', 8);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(texts.join(u' ').toUtf8()) <= 0)
        std::exit(1);
}

QList<double> readFigures(const QString& file)
{
    QFile in(file);
    QList<double> figures;
    if (in.open(QIODevice::ReadOnly))
        for (const QByteArray& text : in.readAll().split(' '))
            figures << text.toDouble();
    return figures;
}

QString firstOfSessionFigures(const QString& scratch, int count)
{
    return scratch + QStringLiteral("/first-of-session-%1").arg(count);
}

void measure(const QString& scratch, int count, double loading, double loadingFloor)
{
    const bool large = count == 1000000;
    const std::string of = entries(count);
    reportFigure("loading " + of + " in bulk", loading, "s", large ? 15 : 1.5, Better::Lower, loadingFloor);
    const QString folder = installationFolder(scratch, count);
    Session.AddStandardAlias(kTablesAlias, folder + QLatin1Char('/'), QStringLiteral("Paradox"));
    const FirstOfSession first = firstOfSessions(folder, of, large ? 0.8 : 0.2);
    writeFigures(firstOfSessionFigures(scratch, count), {first.checked, first.marked});

    // One year, then the whole book.
    const double year = visualiza(QStringLiteral("01/01/2005"), QStringLiteral("31/12/2005"));
    reportFigure("cash book from Visualiza to the first preview page, one year, " + of, year, "s", 0.1, Better::Lower,
                 firstRowsFloor(folder, QDate(2005, 1, 1), QDate(2005, 12, 31), -1));
    waitForBuild();
    closePreview();
    const double whole = visualiza(QStringLiteral("01/01/2001"), QStringLiteral("31/12/2011"));
    reportFigure("cash book from Visualiza to the first preview page, whole book, " + of, whole, "s", 0.15,
                 Better::Lower, firstRowsFloor(folder, QDate(2001, 1, 1), QDate(2011, 12, 31), 22));
    waitForBuild();
    closePreview();

    // The preview request alone, on the table as the run left it.
    const auto request = Clock::now();
    FRelLancamento->QuickRep1->Preview();
    waitForFirstPage();
    reportFigure("cash book first preview page, preview request alone, " + of, since(request), "s", 0.15);
    waitForBuild();
    const std::shared_ptr<TQRPrinter> store = shownStore()->shared_from_this();
    const int pages = store->PageCount();
    if (large)
        reportFigure("peak memory with the cash book of " + of + " in preview", peakMegabytes(), "MB", 150);
    closePreview();

    // The pages of that preview to a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + QStringLiteral("/livro.pdf"));
    PrintJob job(store, printer);
    const auto print = Clock::now();
    job.Run();
    const double printing = since(print);
    reportPagesPerSecond("cash book to PDF, " + of + " (" + std::to_string(job.PagesDone()) + " pages)",
                         job.PagesDone() / printing,
                         DrawingFloorPagesPerSecond(*store, folder + QStringLiteral("/floor.pdf")));
    if (job.PagesDone() != pages)
        std::printf("the print made %d pages, the preview %d\n", job.PagesDone(), pages);

    // An entry being typed in the entries window: the book is made of the
    // stored rows, through a second table over the file that reads its
    // order for the run. Measured after the peak memory above, so that the
    // figure there is the book's alone.
    FTabelas->LancamentoTbl->Append();
    const double typing = visualiza(QStringLiteral("01/01/2005"), QStringLiteral("31/12/2005"));
    reportFigure("cash book from Visualiza to the first preview page, one year, an entry being typed, " + of, typing,
                 "s", large ? 0.8 : 0.2);
    waitForBuild();
    closePreview();
    FTabelas->LancamentoTbl->Cancel();

    if (!large) {
        // As `book` writes it, plain and as PDF/A-1b; registries take books
        // of at most 10 MB a file.
        const std::shared_ptr<TQRPrinter> book =
            BuildCashBookPages(QStringLiteral("01/01/2001"), QStringLiteral("31/12/2011"), 1);
        for (const PdfKind kind : {PdfKind::Plain, PdfKind::PdfA1b}) {
            const std::string form = kind == PdfKind::Plain ? "PDF" : "PDF/A-1b";
            const auto command = Clock::now();
            WritePagesToPdf(book, folder + QStringLiteral("/livro.pdf"), kind, {});
            const double seconds = since(command);
            const std::string what = "cash book from the command line to " + form + ", " + of + " ("
                                     + std::to_string(book->PageCount()) + " pages)";
            reportFigure(what, book->PageCount() / seconds, "pages/s", 500, Better::Higher);
            reportFigure(what + ", file size", QFileInfo(folder + QStringLiteral("/livro.pdf")).size() / 1e6, "MB", 10);
            if (kind == PdfKind::PdfA1b) {
                // Signed as the registries take it: what signing adds to
                // writing the book, as a share of writing it.
                const TestAuthority authority(folder);
                const SigningCertificate signer = SigningCertificate::Load(
                    authority.Signer(QStringLiteral("Assinante do Benchmark"), kPassword), kPassword);
                const auto signing = Clock::now();
                SignPdfFile(folder + QStringLiteral("/livro.pdf"), signer, {});
                reportFigure("signing the cash book of " + of + " as PDF/A-1b, added to writing it",
                             100 * since(signing) / seconds, "%", 10);
            }
            QFile::remove(folder + QStringLiteral("/livro.pdf"));
        }
    }
    QFile::remove(folder + QStringLiteral("/livro.pdf"));
}

// What each program started again begins with, once its application is
// made: the tables' password, the entries file's own tables and rules as the
// program has them, the report form.
void startProgram()
{
    Application->Initialize();
    Session.AddPassword(kPassword);
    RegisterLedger();
    Application->CreateForm(FRelLancamento);
}

// Measures one size, in this program started again for it.
int measureAlone(int argc, char** argv, const QString& scratch)
{
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    startProgram();
    measure(scratch, std::atoi(argv[2]), std::atof(argv[3]), std::atof(argv[4]));
    return 0;
}

// One year's book (2005, a tenth of the entries) from "Visualiza" to a PDF
// file, beside its drawing floor, in this program started again for the
// installation in `folder`; its seconds per page go to `result`.
int printYearAlone(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    startProgram();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    Session.AddStandardAlias(kTablesAlias, folder + QLatin1Char('/'), QStringLiteral("Paradox"));
    newSession();
    visualiza(QStringLiteral("01/01/2005"), QStringLiteral("31/12/2005"));
    waitForBuild();
    const std::shared_ptr<TQRPrinter> store = shownStore()->shared_from_this();
    closePreview();
    const QString file = QString::fromLocal8Bit(argv[4]) + QStringLiteral(".pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    PrintJob job(store, printer);
    const auto print = Clock::now();
    job.Run();
    const double perPage = since(print) / job.PagesDone();
    QFile::remove(file);
    reportPagesPerSecond("cash book to PDF, one year of " + entries(count) + " (" + std::to_string(job.PagesDone())
                             + " pages)",
                         1 / perPage, DrawingFloorPagesPerSecond(*store, file));
    writeFigures(QString::fromLocal8Bit(argv[4]), {perPage});
    return 0;
}

// The first Visualiza of two sessions at the tier's installation, in this
// program started again for it: the mark that the balances are current is
// taken away first, so that the first session checks them all as at
// 1,000,000 entries, and leaves the mark again. The seconds go to argv[3].
int firstOfSessionAlone(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    startProgram();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    Session.AddStandardAlias(kTablesAlias, folder + QLatin1Char('/'), QStringLiteral("Paradox"));
    newSession();
    {
        ExtraTables file(*FTabelas->LancamentoTbl);
        ClearBalancesStamp(file);
    }
    const FirstOfSession first = firstOfSessions(folder, entries(10000000), 8);
    writeFigures(QString::fromLocal8Bit(argv[3]), {first.checked, first.marked});
    return 0;
}

// The export of every entry and a book of one year, each measured in this
// program started again for it, so that its peak memory is its own: the
// program with the tables open, then the work. The balances are marked
// current by the run before, as in a session after one that showed them.
// argv[2]: the installation, argv[3] its size, argv[4] "export" or "book",
// argv[5] the file the peak goes to, the file written beside it.
int measureMemory(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    startProgram();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const std::string of = entries(std::atoi(argv[3]));
    const QString result = QString::fromLocal8Bit(argv[5]);
    Session.AddStandardAlias(kTablesAlias, folder + QLatin1Char('/'), QStringLiteral("Paradox"));
    Application->CreateForm(FTabelas);
    const double opened = peakMegabytes();
    if (qstrcmp(argv[4], "export") == 0) {
        const QString csv = result + QStringLiteral(".csv");
        ExportEntriesCsv(FTabelas->LancamentoTbl, csv, {}, {});
        QFile::remove(csv);
        reportFigure("peak memory of the export of every entry to CSV, " + of
                         + " (floor: the program with its tables open)",
                     peakMegabytes(), "MB", 64, Better::Lower, opened);
    } else {
        const QString pdf = result + QStringLiteral(".pdf");
        WritePagesToPdf(BuildCashBookPages(QStringLiteral("01/01/2005"), QStringLiteral("31/12/2005"), 1), pdf,
                        PdfKind::Plain, {});
        QFile::remove(pdf);
        reportFigure("peak memory of the book of one year to PDF, " + of + " (floor: the program with its tables open)",
                     peakMegabytes(), "MB", 150, Better::Lower, opened);
    }
    writeFigures(result, {peakMegabytes()});
    return 0;
}

// Starts this program again with `arguments` after its own name, and reads
// the figures it leaves in `result`.
QList<double> figuresInChild(const char* program, const QList<QByteArray>& arguments, const QString& result)
{
    QFile::remove(result);
    secondsInChild([&] {
        std::vector<char*> argv{const_cast<char*>(program)};
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        std::exit(1);
    });
    QList<double> figures = readFigures(result);
    QFile::remove(result);
    return figures;
}

// The peak memory of the export and of a year's book at one installation.
QList<double> memoryPeaks(const char* program, const QString& folder, int count, const QString& scratch)
{
    QList<double> peaks;
    for (const char* work : {"export", "book"}) {
        const QString result = scratch + QStringLiteral("/peak-%1-%2").arg(QLatin1String(work)).arg(count);
        const QList<double> peak = figuresInChild(
            program, {"--memory", folder.toLocal8Bit(), QByteArray::number(count), work, result.toLocal8Bit()}, result);
        peaks << (peak.isEmpty() ? -1 : peak.front());
    }
    return peaks;
}

// The seconds per page of a year's book to PDF at one installation.
double yearPerPage(const char* program, const QString& folder, int count, const QString& scratch)
{
    const QString result = scratch + QStringLiteral("/year-%1").arg(count);
    const QList<double> perPage = figuresInChild(
        program, {"--print-year", folder.toLocal8Bit(), QByteArray::number(count), result.toLocal8Bit()}, result);
    return perPage.isEmpty() ? -1 : perPage.front();
}

// The 10,000,000-entry tier: each figure there, and how it grew from the
// same figure at 1,000,000 entries (the installation this run made).
void measureTenMillion(const char* program, const QString& scratch, const QList<double>& millionPeaks)
{
    const QString million = installationFolder(scratch, 1000000);
    const QString tier = TenMillionInstallation();
    const QList<double> firstAtMillion = readFigures(firstOfSessionFigures(scratch, 1000000));
    const QString result = firstOfSessionFigures(scratch, 10000000);
    const QList<double> firstAtTier =
        figuresInChild(program, {"--first-of-session", tier.toLocal8Bit(), result.toLocal8Bit()}, result);
    if (firstAtMillion.size() == 2 && firstAtTier.size() == 2) {
        reportGrowth("cash book from the first Visualiza of a session, balances checked", firstAtMillion[0],
                     firstAtTier[0], Growth::Linear);
        reportGrowth("cash book from the first Visualiza of the next session, balances marked current",
                     firstAtMillion[1], firstAtTier[1], Growth::Flat);
    }
    reportGrowth("cash book to PDF, one year, seconds per page", yearPerPage(program, million, 1000000, scratch),
                 yearPerPage(program, tier, 10000000, scratch), Growth::Flat);
    const QList<double> tierPeaks = memoryPeaks(program, tier, 10000000, scratch);
    reportGrowth("peak memory of the export of every entry", millionPeaks[0], tierPeaks[0], Growth::Flat);
    reportGrowth("peak memory of the book of one year (ten times the entries)", millionPeaks[1], tierPeaks[1],
                 Growth::Linear);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tier's installation, made once by scripts/bench.sh.
    if (argc == 4 && std::strcmp(argv[1], "--make-installation") == 0) {
        makeInstallation(QString::fromLocal8Bit(argv[3]), std::atoi(argv[2]));
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "--print-year") == 0)
        return printYearAlone(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--first-of-session") == 0)
        return firstOfSessionAlone(argc, argv);
    if (argc == 6 && std::strcmp(argv[1], "--memory") == 0)
        return measureMemory(argc, argv);
    const QString scratch = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    if (argc > 4)
        return measureAlone(argc, argv, scratch);

    // The data first, each load in a child process.
    const int counts[] = {100000, 1000000};
    double loading[2] = {};
    for (int i = 0; i < 2; ++i)
        loading[i] = secondsInChild([&] { makeInstallation(installationFolder(scratch, counts[i]), counts[i]); });
    const QString floorFolder = scratch + QStringLiteral("/cash-book-floor");
    const double loadingFloor = secondsInChild([&] { loadDirectly(floorFolder, counts[1]); });
    QDir(floorFolder).removeRecursively();

    const QByteArray folder = scratch.toLocal8Bit();
    for (int i = 0; i < 2; ++i) {
        const QByteArray count = QByteArray::number(counts[i]);
        const QByteArray seconds = QByteArray::number(loading[i], 'g', 6);
        const QByteArray floor = QByteArray::number(i == 1 ? loadingFloor : -1, 'g', 6);
        secondsInChild([&] {
            execl(argv[0], argv[0], folder.constData(), count.constData(), seconds.constData(), floor.constData(),
                  static_cast<char*>(nullptr));
            std::exit(1);
        });
    }
    const QList<double> peaks = memoryPeaks(argv[0], installationFolder(scratch, counts[1]), counts[1], scratch);
    if (!TenMillionInstallation().isEmpty())
        measureTenMillion(argv[0], scratch, peaks);
    return 0;
}
