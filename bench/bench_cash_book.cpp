// The cash book at 100,000 and 1,000,000 entries, tables encrypted: the time
// from "Visualiza" and from the preview request to the first preview page,
// the whole book printed to a PDF file in pages per second, and the peak
// memory with the largest book in preview; at 100,000 entries also the book
// as livrocaixa-admin book writes it, from the run to the finished file.
// argv[1]: a scratch folder for the table files and the PDF.

#include "support/budget.h"

#include "admin/book_pages.h"
#include "admin/pdf_output.h"

#include "data/table_layouts.h"
#include "data/tabelas.h"
#include "platform/forms/application.h"
#include "platform/forms/mask_edit.h"
#include "platform/report/print_job.h"
#include "platform/report/qr_preview.h"
#include "platform/report/qr_printer.h"
#include "platform/report/quick_rep.h"
#include "platform/table/money.h"
#include "platform/table/session.h"
#include "platform/table/table_file.h"
#include "reports/cash_book_report.h"
#include "reports/preview_window.h"
#include "reports/run_cash_book.h"

#include <QDir>
#include <QPrinter>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>

namespace {

const QString kPassword = QStringLiteral("senha do benchmark dos relatórios");

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const char* const kHistories[] = {
    "Venda à vista", "Venda de mercadorias", "Recebimento de cliente - duplicata", "Prestação de serviços",
    "Pagamento de fornecedor", "Aluguel da loja", "Conta de energia elétrica", "Conta de água e esgoto",
    "Telefone e internet", "Salários e encargos", "Impostos - DAS", "Combustível", "Frete de mercadorias",
    "Manutenção de equipamentos", "Tarifa bancária", "Depósito bancário",
};

// `count` entries over ten years, a few days typed late, with their running
// balances as the balances tab leaves them (in date order), written straight
// into a new installation's entries file.
void makeInstallation(const QString& folder, int count)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const TableLayout& layout : InstallationLayouts())
        TableFile::create(folder + QLatin1Char('/') + layout.fileName, layout.schema, kPassword);
    struct Entry {
        int day;
        double in, out;
        int history, document;
        double balance;
    };
    std::vector<Entry> entries(static_cast<size_t>(count));
    QRandomGenerator random(2001);
    const double perDay = count / 3650.0;
    for (int i = 0; i < count; ++i) {
        Entry& e = entries[size_t(i)];
        e.day = int(i / perDay);
        if (random.bounded(20) == 0)
            e.day = std::max(0, e.day - int(random.bounded(1, 6)));
        const bool in = random.bounded(2) == 0;
        const double amount = RoundMoney(10 + random.generateDouble() * 2000);
        e.in = in ? amount : 0.0;
        e.out = in ? 0.0 : amount;
        e.history = int(random.bounded(16));
        e.document = int(random.bounded(10000));
    }
    std::vector<int> byDate(static_cast<size_t>(count));
    std::iota(byDate.begin(), byDate.end(), 0);
    std::stable_sort(byDate.begin(), byDate.end(),
                     [&](int a, int b) { return entries[size_t(a)].day < entries[size_t(b)].day; });
    double balance = 0;
    for (const int i : byDate) {
        Entry& e = entries[size_t(i)];
        balance = RoundMoney(RoundMoney(e.in - e.out) + balance);
        e.balance = balance;
    }
    const auto file = TableFile::open(folder + QLatin1Char('/') + kMovtosFile, {kPassword});
    file->beginBulkLoad();
    const QDate start(2001, 1, 2);
    for (int i = 0; i < count; ++i) {
        const Entry& e = entries[size_t(i)];
        Record row{QVariant(), start.addDays(e.day),
                   QStringLiteral("%1 %2").arg(QString::fromUtf8(kHistories[e.history])).arg(i),
                   QStringLiteral("NF %1").arg(e.document), e.in, e.out, e.balance};
        file->insertRow(row);
    }
    file->endBulkLoad();
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

std::string entries(int count)
{
    return count == 1000000 ? "1,000,000 entries" : "100,000 entries";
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

void measure(const QString& scratch, int count)
{
    const QString folder = scratch + QStringLiteral("/cash-book-%1").arg(count);
    makeInstallation(folder, count);
    Session.AddStandardAlias(kTablesAlias, folder + QLatin1Char('/'), QStringLiteral("Paradox"));
    delete FTabelas;
    Application->CreateForm(FTabelas);

    // "Visualiza" for the whole period: the table reloads, filters and the
    // preview shows its first page.
    TMaskEdit startEdit, endEdit;
    startEdit.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    endEdit.SetEditMask(QStringLiteral("!99/99/9999;1;_"));
    startEdit.SetText(QStringLiteral("01/01/2001"));
    endEdit.SetText(QStringLiteral("31/12/2011"));
    const auto run = Clock::now();
    RunCashBookReport(FTabelas->LancamentoTbl, &startEdit, &endEdit, FRelLancamento->QRLabel11,
                      FRelLancamento->QRLabel9, FRelLancamento->QRLabel10, FRelLancamento->QuickRep1);
    waitForFirstPage();
    const double visualiza = since(run);
    reportFigure("cash book from Visualiza to the first preview page, " + entries(count), visualiza, "s",
                 count == 1000000 ? 0.7 : 0.5);
    waitForBuild();
    closePreview();

    // The preview request alone, on the table as the run left it.
    const auto request = Clock::now();
    FRelLancamento->QuickRep1->Preview();
    waitForFirstPage();
    reportFigure("cash book first preview page, " + entries(count), since(request), "s", 0.2);
    waitForBuild();
    const std::shared_ptr<TQRPrinter> store = shownStore()->shared_from_this();
    const int pages = store->PageCount();
    if (count == 1000000)
        reportFigure("peak memory with the cash book of " + entries(count) + " in preview", peakMegabytes(), "MB",
                     200);
    closePreview();

    // The pages of that preview to a PDF file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + QStringLiteral("/livro.pdf"));
    PrintJob job(store, printer);
    const auto print = Clock::now();
    job.Run();
    const double printing = since(print);
    reportFigure("cash book to PDF, " + entries(count) + " (" + std::to_string(job.PagesDone()) + " pages)",
                 job.PagesDone() / printing, "pages/s", 500, Better::Higher);
    if (job.PagesDone() != pages)
        std::printf("the print made %d pages, the preview %d\n", job.PagesDone(), pages);
    QFile::remove(folder + QStringLiteral("/livro.pdf"));

    // The command line's book: its run, its build and its file, as one.
    if (count == 100000) {
        const auto command = Clock::now();
        const std::shared_ptr<TQRPrinter> book = BuildCashBookPages(QStringLiteral("01/01/2001"),
                                                                    QStringLiteral("31/12/2011"), 1);
        WritePagesToPdf(book, folder + QStringLiteral("/livro.pdf"), {});
        reportFigure("cash book from the command line to PDF, " + entries(count) + " (" +
                         std::to_string(book->PageCount()) + " pages)",
                     book->PageCount() / since(command), "pages/s", 500, Better::Higher);
        QFile::remove(folder + QStringLiteral("/livro.pdf"));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString scratch = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QStandardPaths::setTestModeEnabled(true);
    TApplication app(argc, argv);
    Application->Initialize();
    Session.AddPassword(kPassword);
    Application->CreateForm(FRelLancamento);
    for (const int count : {100000, 1000000})
        measure(scratch, count);
    return 0;
}
