// Printing on a print server's queue, against a real cupsd of the test's own
// whose queues print into PDF files: a print counts only when the server
// says the job is done; a refusal, a queue that is gone, a server that is
// down or a job it aborts is said in a box naming the printer and why, and
// nothing counts; a paused printer is said, and the print counts once the
// server prints it; "Cancela" leaves no job; a frozen server never freezes
// the windows.

#include "build_wait.h"
#include "message_box_script.h"
#include "pdf_text.h"
#include "preview_run.h"
#include "private_cups.h"
#include "sample_report.h"
#include "small_disk.h"

#include "platform/forms/application.h"
#include "platform/report/print_store.h"
#include "platform/report/printer_choice.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Handles events until `condition` holds or `milliseconds` have passed.
bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Handles events for `milliseconds`.
void HandleEventsFor(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

// A list as one text, for the failure messages.
std::string Lines(const QStringList& list)
{
    return list.join('\n').toStdString();
}

// How long a print may take on the private server: the filters make a PDF.
constexpr int kPrintMilliseconds = 20000;

class CupsPrintTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new PrivateCups;
        ASSERT_TRUE(server->Start()) << server->Failure().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        queue = QStringLiteral("livro%1").arg(++queues);
        ASSERT_TRUE(server->AddQueue(queue));
        PrinterChoice::Printer().setOutputFormat(QPrinter::NativeFormat);
        PrinterChoice::Printer().setPrinterName(queue);
        ASSERT_EQ(PrinterChoice::Printer().printerName(), queue);
        PrinterChoice::SetChosen(true);
        sample.report.SetAfterPrint([this](TQRPrinter* store) { recorded.push_back(store); });
        Application->SetMessageBoxHandler([this](const QString& text, const QString& title, int flags) {
            boxes << title + " | " + text + " | " + QString::number(flags);
            return IDOK;
        });
    }
    void TearDown() override
    {
        WaitFor([] { return !Printing(); }, kPrintMilliseconds);
        Application->SetMessageBoxHandler(FailOnMessageBox);
        PrinterChoice::SetChosen(false);
    }

    QProgressDialog* progressWindow() const { return owner.findChild<QProgressDialog*>(); }
    void clickCancela() const
    {
        QProgressDialog* progress = progressWindow();
        ASSERT_NE(progress, nullptr);
        auto* cancela = progress->findChild<QPushButton*>();
        ASSERT_NE(cancela, nullptr);
        ASSERT_EQ(cancela->text(), "Cancela");
        cancela->click();
    }
    // The number of the queue's last job that ended.
    QString lastEndedJob() const { return server->EndedJobs(queue).value(0).section('-', -1); }

    static inline PrivateCups* server = nullptr;
    static inline int queues = 0;

    QString queue;
    QWidget owner;
    SampleReport sample;
    std::vector<TQRPrinter*> recorded; // the stores the report heard were printed
    QStringList boxes;                 // "title | text | flags"
};

TEST_F(CupsPrintTest, AGoodPrintReachesThePrinterWholeAndCountsWhenTheServerSaysDone)
{
    sample.SetRows(20); // four pages
    const auto store = PreviewToEnd(sample.report);
    QStringList labels; // what the progress window said
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QProgressDialog* progress = progressWindow())
            if (labels.isEmpty() || labels.back() != progress->labelText())
                labels << progress->labelText();
    });
    watcher.start();
    store->Print(&owner);
    ASSERT_TRUE(WaitFor([] { return !Printing(); }, kPrintMilliseconds));

    EXPECT_EQ(Lines(boxes), "");
    EXPECT_EQ(recorded, std::vector<TQRPrinter*>{store.get()});
    EXPECT_EQ(Lines(server->ActiveJobs(queue)), "");
    EXPECT_EQ(server->EndedJobs(queue).size(), 1);
    const QString printed = server->OutputOf(queue);
    ASSERT_EQ(PdfPageCount(printed), 4);
    EXPECT_TRUE(PdfPageText(printed, 1).contains("Report title"));
    EXPECT_TRUE(PdfPageText(printed, 4).contains("row 20"));
    EXPECT_TRUE(PdfPageText(printed, 4).contains("Página 4"));
    EXPECT_TRUE(labels.contains("\"" + queue + "\" imprime o trabalho " + lastEndedJob() + "..."))
        << labels.join(" / ").toStdString();
}

// Every way the server can say no to a job: one box naming the printer and
// why, nothing counted, nothing printed, no job left in the queue.
TEST_F(CupsPrintTest, ARefusedOrFailedJobIsSaidAndCountsNothing)
{
    struct Case {
        const char* name;
        std::function<void(const QString& queue)> arrange;
        QString why;
    };
    const std::vector<Case> cases = {
        {"the queue rejects jobs", [](const QString& name) { ASSERT_TRUE(server->Command("cupsreject", {name})); },
         "a fila da impressora não está aceitando trabalhos"},
        {"the queue was deleted while chosen",
         [](const QString& name) {
             ASSERT_TRUE(server->Command("lpadmin", {"-x", name}));
         },
         "a impressora não existe no servidor de impressão"},
        {"the server is down", [](const QString&) { server->Stop(); },
         "o servidor de impressão (CUPS) não está respondendo"},
    };
    sample.SetRows(8);
    const auto store = PreviewToEnd(sample.report);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        const QString name = queue + "_" + QString::number(&c - cases.data());
        ASSERT_TRUE(server->AddQueue(name));
        PrinterChoice::Printer().setPrinterName(name);
        c.arrange(name);

        store->Print(&owner);
        ASSERT_TRUE(WaitFor([] { return !Printing(); }, kPrintMilliseconds));
        EXPECT_EQ(Lines(boxes), Lines({"Alvorenta - Erro | A impressão em \"" + name + "\" não foi feita: " + c.why
                                       + ". | " + QString::number(MB_OK | MB_ICONERROR)}));
        EXPECT_TRUE(recorded.empty());
        EXPECT_FALSE(QFile::exists(server->OutputOf(name)));
        EXPECT_EQ(Lines(server->ActiveJobs(name)), "");
    }
    ASSERT_TRUE(server->Start()) << server->Failure().toStdString();
}

// A paused printer: the box says so, the window lets the user go, and the
// print counts once the printer is resumed and the server has printed it.
TEST_F(CupsPrintTest, APausedPrinterIsSaidAndThePrintCountsOnlyWhenPrinted)
{
    ASSERT_TRUE(server->Command("cupsdisable", {queue}));
    sample.SetRows(8);
    const auto store = PreviewToEnd(sample.report);
    store->Print(&owner);
    ASSERT_TRUE(WaitFor([&] { return !boxes.isEmpty(); }, kPrintMilliseconds));
    const QStringList waiting = server->ActiveJobs(queue);
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_EQ(Lines(boxes),
              Lines({"Alvorenta - Informação | A impressora \"" + queue + "\" está pausada: o trabalho "
                     + waiting.first().section('-', -1) + " espera na fila e será impresso quando ela for retomada. | "
                     + QString::number(MB_OK | MB_ICONINFORMATION)}));
    EXPECT_FALSE(Printing()) << "the user is free to go on";
    EXPECT_EQ(progressWindow() ? progressWindow()->isVisible() : false, false);
    HandleEventsFor(500);
    EXPECT_TRUE(recorded.empty()) << "nothing is printed yet";
    EXPECT_FALSE(QFile::exists(server->OutputOf(queue)));

    ASSERT_TRUE(server->Command("cupsenable", {queue}));
    ASSERT_TRUE(WaitFor([&] { return !recorded.empty(); }, kPrintMilliseconds));
    EXPECT_EQ(recorded, std::vector<TQRPrinter*>{store.get()});
    EXPECT_EQ(PdfPageCount(server->OutputOf(queue)), 2);
    EXPECT_EQ(boxes.size(), 1);
}

// A printer that cannot take the job: the server stops it in the queue,
// which the box says; cancelled there, the job is said to have failed, and
// nothing counts.
TEST_F(CupsPrintTest, AJobStoppedAndThenCancelledAtTheQueueCountsNothing)
{
    const QString broken = queue + "_quebrada";
    ASSERT_TRUE(server->AddBrokenQueue(broken));
    PrinterChoice::Printer().setPrinterName(broken);
    sample.SetRows(8);
    const auto store = PreviewToEnd(sample.report);
    store->Print(&owner);
    ASSERT_TRUE(WaitFor([&] { return !boxes.isEmpty(); }, kPrintMilliseconds));
    const QStringList stopped = server->ActiveJobs(broken);
    ASSERT_EQ(stopped.size(), 1);
    const QString job = stopped.first().section('-', -1);
    EXPECT_EQ(Lines(boxes), Lines({"Alvorenta - Informação | O trabalho " + job + " parou na fila de \"" + broken
                                   + "\" sem ser impresso: a impressora não o aceitou. Ele espera na fila até ser "
                                     "retomado ou cancelado. | "
                                   + QString::number(MB_OK | MB_ICONINFORMATION)}));
    EXPECT_FALSE(Printing());

    ASSERT_TRUE(server->Command("cancel", {stopped.first()}));
    ASSERT_TRUE(WaitFor([&] { return boxes.size() == 2; }, kPrintMilliseconds));
    EXPECT_EQ(boxes.value(1).toStdString(),
              ("Alvorenta - Erro | A impressão em \"" + broken + "\" não foi feita: o trabalho " + job
               + " foi cancelado na fila de impressão. | " + QString::number(MB_OK | MB_ICONERROR))
                  .toStdString());
    EXPECT_TRUE(recorded.empty());
}

// The document for the queue is written in the temporary folder first: no
// room there is said, and nothing goes to the server.
TEST_F(CupsPrintTest, NoRoomForTheDocumentIsSaidAndNothingIsSent)
{
    sample.SetRows(8);
    const auto store = PreviewToEnd(sample.report);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString temporary = scratch.filePath("tmp");
    ASSERT_TRUE(QDir().mkpath(temporary));
    SmallDisk disk(temporary);
    disk.Fill();
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.toLocal8Bit());
    store->Print(&owner);
    const bool ended = WaitFor([] { return !Printing(); }, kPrintMilliseconds);
    qputenv("TMPDIR", before);
    disk.Free();
    ASSERT_TRUE(ended);

    ASSERT_EQ(boxes.size(), 1);
    const QString start = "Alvorenta - Erro | Não foi possível preparar a impressão em \"" + queue
                          + "\" na pasta temporária " + QDir::toNativeSeparators(temporary) + ": ";
    EXPECT_TRUE(boxes.first().startsWith(start)) << boxes.first().toStdString();
    if (disk.Mounted()) {
        EXPECT_TRUE(boxes.first().contains(": disco cheio;")) << boxes.first().toStdString();
    }
    EXPECT_TRUE(server->ActiveJobs(queue).isEmpty());
    EXPECT_TRUE(server->EndedJobs(queue).isEmpty());
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(QDir(temporary).entryList(QDir::Files | QDir::Hidden), QStringList{}) << "no document is left";
}

// "Cancela" while the pages are painted: nothing ever reaches the server.
TEST_F(CupsPrintTest, CancelaWhilePaintingSendsNothing)
{
    sample.SetRows(5 + 6 * 2999);
    const auto store = PreviewToEnd(sample.report);
    store->Print(&owner);
    ASSERT_TRUE(WaitFor([&] { return progressWindow() && progressWindow()->value() >= 20; }, kPrintMilliseconds));
    clickCancela();
    ASSERT_TRUE(WaitFor([] { return !Printing(); }, 1000));
    HandleEventsFor(500);
    EXPECT_EQ(Lines(server->ActiveJobs(queue)), "");
    EXPECT_EQ(Lines(server->EndedJobs(queue)), "");
    EXPECT_FALSE(QFile::exists(server->OutputOf(queue)));
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(Lines(boxes), "");
}

// A server that hangs (SIGSTOP) while it is handed the job: the windows go
// on painting, "Cancela" frees the user at once, and once the server wakes
// the job it may have made is cancelled before it prints.
TEST_F(CupsPrintTest, AFrozenServerLeavesTheWindowsAliveAndCancelaLeavesNoJob)
{
    sample.SetRows(8);
    const auto store = PreviewToEnd(sample.report);
    server->Freeze();
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestGap = 0; // between two ticks of the event loop
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        longestGap = std::max(longestGap, clock.elapsed() - last);
        last = clock.elapsed();
    });
    clock.start();
    ticker.start();
    store->Print(&owner);
    const QString sending = "Enviando o trabalho para \"" + queue + "\"...";
    ASSERT_TRUE(WaitFor([&] { return progressWindow() && progressWindow()->labelText() == sending; }, 5000));
    HandleEventsFor(2000);
    EXPECT_TRUE(Printing()) << "the server has not answered";
    ASSERT_NE(progressWindow(), nullptr);
    EXPECT_TRUE(progressWindow()->isVisible());
    // The server keeps silent for good; the event loop never stands still
    // for anything near that (a loaded machine may slow it down a little).
    EXPECT_GT(ticks, 50);
    EXPECT_LT(longestGap, 1000) << "the interface thread stood still";

    QElapsedTimer cancelling;
    cancelling.start();
    clickCancela();
    ASSERT_TRUE(WaitFor([] { return !Printing(); }, 1000));
    EXPECT_LT(cancelling.elapsed(), 1000);
    RecordProperty("longest_gap_ms", int(longestGap));
    RecordProperty("cancel_ms", int(cancelling.elapsed()));

    server->Thaw();
    WaitFor([&] { return !server->EndedJobs(queue).isEmpty(); }, 5000);
    HandleEventsFor(1000);
    EXPECT_EQ(Lines(server->ActiveJobs(queue)), "");
    EXPECT_FALSE(QFile::exists(server->OutputOf(queue)));
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(Lines(boxes), "");
}

} // namespace
