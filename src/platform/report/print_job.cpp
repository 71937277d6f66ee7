/*
 * Drives one print from opening the device to reporting the outcome. Start and Run share begin,
 * paintNextPage and end; they differ in who loops, a zero-interval timer or the caller's own
 * thread of control. m_done counts finished pages and so also picks the next one, while
 * m_cancelled and m_error decide at the end whether the result is kept. A job runs once: neither
 * the count nor the flags are reset.
 */
#include "platform/report/print_job.h"

#include "platform/report/pdf_file.h"
#include "platform/report/qr_printer.h"
#include "platform/report/report_units.h"

#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// How long a slice paints before the events get their turn.
constexpr int kSliceMilliseconds = 15;

// The report's own printer settings: its paper on the whole sheet (the
// report places its margins itself), portrait, one copy, all pages, no
// duplex, automatic paper bin.
void applyReportSettings(QPrinter& printer, const QSizeF& paper)
{
    printer.setPageSize(QPageSize(paper, QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Full-page mode comes before the margins, because in standard mode margins below the
    // printer's minimum are refused.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Auto);
}

// A PDF printer without a file name counts as a printer here and is painted on directly.
bool printsToFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

} // namespace

PrintJob::PrintJob(std::shared_ptr<const TQRPrinter> store, QPrinter& printer, QObject* parent)
    : QObject(parent), m_store(std::move(store)), m_printer(printer)
{
    Q_ASSERT(!m_store->Building());
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &PrintJob::paintSlice);
}

PrintJob::~PrintJob()
{
    // Marking the job cancelled makes end() drop the output even if the last page was already
    // painted. Finished is not emitted from here.
    if (m_running) {
        m_cancelled = true;
        end();
    }
}

int PrintJob::PageCount() const
{
    return m_store->PageCount();
}

void PrintJob::Start()
{
    // On failure Finished is emitted before Start returns, so listeners must be connected
    // beforehand.
    if (!begin()) {
        finish(Outcome::Failed);
        return;
    }
    m_slices.start();
}

PrintJob::Outcome PrintJob::Run(const std::function<void(int, int)>& progress)
{
    if (!begin()) {
        finish(Outcome::Failed);
        return Outcome::Failed;
    }
    // No events are handled between pages by this loop; a Cancel can come from the progress
    // callback.
    while (!m_cancelled && m_done < PageCount()) {
        if (!paintNextPage())
            break;
        if (progress)
            progress(m_done, PageCount());
    }
    const Outcome outcome = end();
    finish(outcome);
    return outcome;
}

void PrintJob::Cancel()
{
    m_cancelled = true;
}

bool PrintJob::begin()
{
    const ReportDocument& document = m_store->Document();
    if (printsToFile(m_printer)) {
        m_file = std::make_unique<PdfFile>(m_printer.outputFileName());
        if (!m_file->Begin()) {
            m_error = m_file->ErrorText();
            return false;
        }
        // The writer sends its bytes into m_file, which must therefore be open first and outlive
        // it.
        m_pdf = std::make_unique<QPdfWriter>(m_file.get());
        m_pdf->setTitle(document.title);
        m_pdf->setCreator(document.creator);
        m_pdf->setResolution(m_printer.resolution());
        m_pdf->setPageLayout(QPageLayout(QPageSize(m_store->PaperSize(), QPageSize::Millimeter), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        m_device = m_pdf.get();
    } else {
        applyReportSettings(m_printer, m_store->PaperSize());
        m_printer.setDocName(document.title);
        m_printer.setCreator(document.creator);
        m_device = &m_printer;
    }
    if (!m_painter.begin(m_device)) {
        m_error = QStringLiteral("A impressora não aceitou a impressão.");
        m_file.reset();
        return false;
    }
    m_running = true;
    return true;
}

bool PrintJob::paintNextPage()
{
    // The device begins with a page already open, so three pages need two newPage calls.
    if (m_done > 0 && !m_device->newPage()) {
        m_error = m_file ? m_file->ErrorText() : QStringLiteral("A impressora parou de aceitar páginas.");
        // end() tells a failure from a cancel by a non-empty m_error, so a failed page must leave
        // some text.
        if (m_error.isEmpty())
            m_error = QStringLiteral("Não foi possível gravar a página %1.").arg(m_done + 1);
        return false;
    }
    m_painter.save();
    // At 254 dots per inch and 25.4 mm per inch this gives 10 dots per mm. The scale is set inside
    // save and restore, otherwise it would multiply from page to page.
    const double pixelsPerMm = m_device->logicalDpiX() / kMmPerInch;
    m_painter.scale(pixelsPerMm, pixelsPerMm);
    m_store->PaintPage(m_painter, m_done + 1);
    m_painter.restore();
    ++m_done;
    return true;
}

PrintJob::Outcome PrintJob::end()
{
    m_running = false;
    m_slices.stop();
    // A cancel that arrives after the last page still counts, and the output is dropped.
    const bool complete = !m_cancelled && m_error.isEmpty() && m_done == PageCount();
    // Aborting must precede the painter's end, which would otherwise hand the pages over as a
    // finished print.
    if (!complete && !m_file)
        m_printer.abort();
    // Ending the painter makes the PDF writer put out its trailer, which Commit then looks for in
    // the last bytes written.
    if (m_painter.isActive())
        m_painter.end();
    m_pdf.reset();
    if (m_file) {
        const bool placed =
            complete
            && m_file->Commit({m_store->Document().title, m_store->Document().author, m_store->Document().creator});
        if (complete && !placed)
            m_error = m_file->ErrorText();
        // Without a successful Commit, destroying the file discards what was written.
        m_file.reset();
        if (complete && !placed)
            return Outcome::Failed;
    }
    if (complete)
        return Outcome::Printed;
    return m_error.isEmpty() ? Outcome::Cancelled : Outcome::Failed;
}

void PrintJob::paintSlice()
{
    QElapsedTimer slice;
    slice.start();
    bool painting = true;
    // The clock is read before each page, never during one: pages of 4 ms start at 0, 4, 8 and 12,
    // four to a slice, and a slow page overruns its slice.
    while (painting && !m_cancelled && m_done < PageCount() && slice.elapsed() < kSliceMilliseconds)
        painting = paintNextPage();
    emit Progress(m_done, PageCount());
    // end() runs first, stopping the timer and closing the output before listeners hear of the
    // outcome. With no pages at all, the first slice ends here.
    if (!painting || m_cancelled || m_done == PageCount())
        finish(end());
}

void PrintJob::finish(Outcome outcome)
{
    emit Finished(outcome);
}
