/*
 * Turns the pages of a finished store into a PDF, on disk or in a temporary document for a print
 * queue. begin picks the target from the printer's settings and opens writer and painter;
 * paintNextPage then adds one page per call, driven by the loop in Run or by the timer behind
 * paintSlice. Both ways close through end, which settles the outcome from m_cancelled, m_error and
 * m_done, and report through finish. A complete queue document takes one more step, handOver, and
 * then the outcome comes from CupsJob.
 */
#include "platform/report/print_job.h"

#include "platform/report/cups_job.h"
#include "platform/report/pdf_file.h"
#include "platform/report/pdf_metadata.h"
#include "platform/report/page_store.h"
#include "platform/report/pages_ahead.h"
#include "platform/report/report_units.h"
#include "platform/report/xmp_packet.h"
#include "platform/table/number_text.h"
#include "platform/table/storage_fault.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>

#include <cerrno>

namespace {

// How long a slice paints before the events get their turn.
constexpr int kSliceMilliseconds = 15;

// PDF/A-1 holds a file to the limits of PDF 1.4's readers, among them 8,191
// elements in an array; the writer lists every page in one array.
constexpr int kPdfAPages = 8191;

// Both halves count: PDF format without a file name is neither a file nor a queue, and begin
// refuses it as no printer chosen.
bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// PDF/A for a file only: a queue's document is gone once printed.
bool archival(const QPrinter& printer)
{
    return printsToFile(printer) && printer.pdfVersion() == QPagedPaintDevice::PdfVersion_A1b;
}

// The printers the system offers are the print server's queues.
QString queueOf(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
}

// The document for the queue could not be written in the temporary folder.
QString documentFailure(const QString& queue, int error)
{
    return FailureText(QStringLiteral("Não foi possível preparar a impressão em \"%1\" na pasta temporária %2")
                           .arg(queue, QDir::toNativeSeparators(QDir::tempPath())),
                       FaultOfErrno(error), error);
}

} // namespace

PrintJob::PrintJob(std::shared_ptr<const TQRPrinter> store, QPrinter& printer, QObject* parent)
    : QObject(parent), m_store(std::move(store)), m_printer(printer)
{
    Q_ASSERT(!m_store->Building());
    // An interval of 0 fires as soon as the event loop has handled what was waiting, so slices
    // follow one another without idle gaps.
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &PrintJob::paintSlice);
}

PrintJob::~PrintJob()
{
    // end is called without finish, so an unfinished file is dropped and the worker let go, but no
    // Finished is emitted from a job being destroyed.
    if (m_running) {
        m_cancelled = true;
        end();
    }
    // A job the server may still hold goes on by itself until the server
    // has it cancelled or done.
    if (m_cups)
        m_cups->Leave();
}

int PrintJob::PageCount() const
{
    return m_store->PageCount();
}

// A failed begin emits Finished before Start returns, so listeners must be connected beforehand.
void PrintJob::Start()
{
    if (!begin()) {
        finish(Outcome::Failed);
        return;
    }
    m_slices.start();
}

PrintJob::Outcome PrintJob::Run(const std::function<void(int, int)>& progress)
{
    Q_ASSERT(printsToFile(m_printer));
    if (!begin()) {
        finish(Outcome::Failed);
        return Outcome::Failed;
    }
    while (!m_cancelled && m_done < PageCount()) {
        // A false return has already set m_error, which end turns into Failed; the loop only needs
        // to stop.
        if (!paintNextPage())
            break;
        if (progress)
            progress(m_done, PageCount());
    }
    // A file needs no hand-over, so Run closes directly instead of through conclude.
    const Outcome outcome = end();
    finish(outcome);
    return outcome;
}

void PrintJob::Cancel()
{
    // Only a flag while pages are painted: the loops read it before the next page, and end then
    // discards the output.
    m_cancelled = true;
    if (m_cups)
        m_cups->Cancel();
}

bool PrintJob::begin()
{
    const ReportDocument& document = m_store->Document();
    m_queue = queueOf(m_printer);
    // Checked before the target is opened: 8,191 pages pass, 8,192 are refused with nothing
    // written.
    if (archival(m_printer) && PageCount() > kPdfAPages) {
        // Not naming the file: the command line writes a scratch file first.
        m_error = QStringLiteral("Este PDF não pode ser PDF/A-1b: tem %1 páginas, e um PDF/A-1b tem no máximo %2. "
                                 "Grave o período em partes, ou como PDF comum.")
                      .arg(FormatFloat(QStringLiteral("###,##0"), PageCount()),
                           FormatFloat(QStringLiteral("###,##0"), kPdfAPages));
        return false;
    }
    if (printsToFile(m_printer)) {
        m_file = std::make_unique<PdfFile>(m_printer.outputFileName());
        if (!m_file->Begin()) {
            m_error = m_file->ErrorText();
            return false;
        }
        // The writer keeps a plain pointer to the file, so m_pdf must be destroyed before m_file,
        // as end does.
        m_pdf = std::make_unique<QPdfWriter>(m_file.get());
    } else if (!m_queue.isEmpty()) {
        m_document = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("livrocaixa-XXXXXX.pdf")));
        if (!m_document->open()) {
            // errno is read before the reset, whose clean-up could overwrite it.
            m_error = documentFailure(m_queue, errno);
            m_document.reset();
            return false;
        }
        m_pdf = std::make_unique<QPdfWriter>(m_document.get());
    } else {
        m_error = QStringLiteral("Nenhuma impressora foi escolhida.");
        return false;
    }
    m_pdf->setTitle(document.title);
    m_pdf->setCreator(document.creator);
    // Taken now: the XMP packet goes first, the document info last, and
    // the two must tell the same moment.
    m_metadata = MetadataOf(document, QDateTime::currentDateTimeUtc());
    if (archival(m_printer)) {
        m_pdf->setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        m_pdf->setDocumentXmpMetadata(XmpPacket(m_metadata));
    }
    // Resolution and layout must be in place before m_painter.begin, which opens the first page
    // with them. Zero margins put the origin at the corner of the sheet.
    m_pdf->setResolution(m_printer.resolution());
    m_pdf->setPageLayout(QPageLayout(QPageSize(m_store->PaperSize(), QPageSize::Millimeter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    m_device = m_pdf.get();
    if (!m_painter.begin(m_device)) {
        m_error = QStringLiteral("A impressora não aceitou a impressão.");
        m_file.reset();
        m_document.reset();
        return false;
    }
    // Set only once everything is open, so the destructor does not call end for a job that failed
    // to begin.
    m_running = true;
    m_ahead = std::make_unique<PagesAhead>(m_store, m_done + 1);
    return true;
}

bool PrintJob::paintNextPage()
{
    // The painter's begin has already opened page one, so a job of three pages calls newPage
    // twice.
    if (m_done > 0 && !m_device->newPage()) {
        m_error = m_file ? m_file->ErrorText() : QString();
        if (m_error.isEmpty())
            m_error = QStringLiteral("Não foi possível gravar a página %1.").arg(m_done + 1);
        return false;
    }
    // Without save and restore the scale would multiply from page to page. At 600 dpi one
    // millimetre is 600 / 25.4, about 23.6 device units.
    m_painter.save();
    const double pixelsPerMm = m_device->logicalDpiX() / kMmPerInch;
    m_painter.scale(pixelsPerMm, pixelsPerMm);
    // Take is given no page number: the match with m_done rests on starting PagesAhead at m_done +
    // 1 and taking once per page.
    m_store->PaintPlaced(m_painter, m_ahead->Take());
    m_painter.restore();
    ++m_done;
    return true;
}

PrintJob::Outcome PrintJob::end()
{
    m_running = false;
    m_slices.stop();
    m_ahead.reset();
    // Decided before anything is closed. A cancel that arrives after the last page still makes the
    // job incomplete, and its output is dropped.
    const bool complete = !m_cancelled && m_error.isEmpty() && m_done == PageCount();
    if (m_painter.isActive())
        m_painter.end();
    // The painter ends first because it paints on this writer, and the writer goes before the file
    // it writes to is committed or flushed.
    m_pdf.reset();
    if (m_file) {
        const bool placed = complete && m_file->Commit(m_metadata);
        if (complete && !placed)
            m_error = m_file->ErrorText();
        m_file.reset();
        if (complete && !placed)
            return Outcome::Failed;
    }
    if (m_document && (!complete || !m_document->flush())) {
        if (complete)
            m_error = documentFailure(m_queue, errno);
        // Destroying the temporary file also deletes it from disk; it survives end only when
        // complete and flushed.
        m_document.reset();
        if (complete)
            return Outcome::Failed;
    }
    if (complete)
        return Outcome::Printed;
    // An error outweighs a cancel: with both, the job is Failed.
    return m_error.isEmpty() ? Outcome::Cancelled : Outcome::Failed;
}

void PrintJob::paintSlice()
{
    QElapsedTimer slice;
    slice.start();
    bool painting = true;
    // The clock is read only between pages. With pages of 6 ms, they start at 0, 6 and 12 ms and
    // the slice ends at 18.
    while (painting && !m_cancelled && m_done < PageCount() && slice.elapsed() < kSliceMilliseconds)
        painting = paintNextPage();
    emit Progress(m_done, PageCount());
    // m_cancelled is read after Progress, so a cancel made by a listener ends the job in this
    // slice.
    if (!painting || m_cancelled || m_done == PageCount())
        conclude();
}

void PrintJob::conclude()
{
    const Outcome outcome = end();
    // m_document is still set here only for a queue, so a finished file goes straight to finish.
    if (outcome == Outcome::Printed && m_document)
        handOver();
    else
        finish(outcome);
}

void PrintJob::handOver()
{
    // CupsJob takes over the temporary file, leaving m_document null, and is owned by this job as
    // its child.
    m_cups = new CupsJob(m_queue, std::move(m_document), m_store->Document().title, m_store->PaperSize(), this);
    connect(m_cups, &CupsJob::Sent, this, &PrintJob::Sent);
    connect(m_cups, &CupsJob::Held, this, &PrintJob::Held);
    connect(m_cups, &CupsJob::Finished, this, [this](CupsJob::Outcome outcome) {
        // Copied before finish, because listeners to Finished read ErrorText.
        m_error = m_cups->ErrorText();
        switch (outcome) {
        case CupsJob::Outcome::Printed:
            finish(Outcome::Printed);
            break;
        case CupsJob::Outcome::Cancelled:
            finish(Outcome::Cancelled);
            break;
        case CupsJob::Outcome::Failed:
            finish(Outcome::Failed);
            break;
        }
    });
    emit Handing();
    m_cups->Start();
}

void PrintJob::finish(Outcome outcome)
{
    if (m_finished)
        return;
    // Set before the signal, so a call that comes back in from a listener emits nothing more.
    m_finished = true;
    emit Finished(outcome);
}
