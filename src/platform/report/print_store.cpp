#include "platform/report/print_store.h"

#include "platform/forms/application.h"
#include "platform/report/print_job.h"
#include "platform/report/printer_choice.h"
#include "platform/report/page_store.h"
#include "platform/report/quick_rep.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

QPointer<PrintJob> g_running; // the print under way, if any
PrintedToFileHandler g_printedToFile;

bool replaceAllowed(const QPrinter& printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || !QFileInfo::exists(printer.outputFileName()))
        return true;
    const QString question = QStringLiteral("O arquivo %1 já existe.\nDeseja substituí-lo?")
                                 .arg(QDir::toNativeSeparators(printer.outputFileName()));
    return Application->MessageBox(question, QStringLiteral("Alvorenta - Confirmação"), MB_YESNO | MB_ICONQUESTION)
           == IDYES;
}

QString progressText(int done, int total)
{
    return QStringLiteral("Imprimindo a página %1 de %2...").arg(done).arg(total);
}

// A modal window hidden before the window system has put it on the screen
// leaves the program with no active window: the desktop keeps the keyboard
// on the window below (the preview), but the toolkit counts none active, and
// that window's keys go dead until the user switches windows. A print of a
// page or two ends that fast, so the progress window goes only once it is on
// the screen, or after a second at most.
void closeOnceShown(QProgressDialog* progress)
{
    constexpr int kLookEveryMs = 20;
    constexpr int kLooks = 50;
    auto looks = std::make_shared<int>(0);
    const auto closeIfShown = [progress, looks] {
        const QWindow* window = progress->windowHandle();
        if (window && !window->isExposed() && ++*looks < kLooks)
            return false;
        progress->hide();
        progress->deleteLater();
        return true;
    };
    if (closeIfShown())
        return;
    auto* look = new QTimer(progress);
    QObject::connect(look, &QTimer::timeout, progress, [look, closeIfShown] {
        if (closeIfShown())
            look->stop();
    });
    look->start(kLookEveryMs);
}

} // namespace

void SetPrintedToFileHandler(PrintedToFileHandler handler)
{
    g_printedToFile = std::move(handler);
}

bool Printing()
{
    return !g_running.isNull();
}

void PrintStore(const std::shared_ptr<TQRPrinter>& store, QWidget* owner, ReplaceQuestion question)
{
    if (store->Building() || Printing())
        return;
    QPrinter* printer = PrinterChoice::Target();
    if (!printer || (question == ReplaceQuestion::Ask && !replaceAllowed(*printer)))
        return;

    QPointer<QProgressDialog> progress = new QProgressDialog(owner);
    progress->setWindowTitle(QStringLiteral("Impressão"));
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setCancelButtonText(QStringLiteral("Cancela"));
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(0);
    progress->setRange(0, store->PageCount());
    progress->setLabelText(progressText(0, store->PageCount()));

    // The job may outlive its progress window: a queue that keeps it waiting
    // tells so, and the job is followed until it ends.
    auto* job = new PrintJob(store, *printer, QCoreApplication::instance());
    g_running = job;
    const auto closeProgress = [progress, job] {
        if (g_running == job)
            g_running = nullptr;
        if (progress)
            closeOnceShown(progress);
    };
    QObject::connect(job, &PrintJob::Progress, progress, [progress](int done, int total) {
        progress->setValue(done);
        progress->setLabelText(progressText(done, total));
    });
    QObject::connect(job, &PrintJob::Handing, progress, [progress, job] {
        progress->setLabelText(QStringLiteral("Enviando o trabalho para \"%1\"...").arg(job->Queue()));
    });
    QObject::connect(job, &PrintJob::Sent, progress, [progress, job](int jobId) {
        progress->setLabelText(QStringLiteral("\"%1\" imprime o trabalho %2...").arg(job->Queue()).arg(jobId));
    });
    QObject::connect(progress, &QProgressDialog::canceled, job, &PrintJob::Cancel);
    QObject::connect(job, &PrintJob::Held, job, [closeProgress](const QString& why) {
        closeProgress();
        // Shown from the event loop: the job may end while the box is open.
        QTimer::singleShot(0, QCoreApplication::instance(), [why] {
            Application->MessageBox(why, QStringLiteral("Alvorenta - Informação"), MB_OK | MB_ICONINFORMATION);
        });
    });
    const QString file = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
    const QPointer<QWidget> handedTo = owner;
    QObject::connect(
        job, &PrintJob::Finished, job, [closeProgress, job, store, file, handedTo](PrintJob::Outcome outcome) {
            closeProgress();
            job->deleteLater();
            if (outcome == PrintJob::Outcome::Printed) {
                if (TQuickRep* report = store->Report())
                    report->DoAfterPrint(store.get());
                if (!file.isEmpty() && g_printedToFile)
                    g_printedToFile(file, store->Document().title, handedTo);
            } else if (outcome == PrintJob::Outcome::Failed) {
                Application->MessageBox(job->ErrorText(), QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
            }
        });
    progress->show();
    job->Start();
}
