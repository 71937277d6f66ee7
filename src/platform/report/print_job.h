#pragma once
// One print of a page store's pages: every page, in order, painted with the
// page store's paint routine into a PDF file when the printer prints to a
// file, into a document for the print server when the printer is one of its
// queues (CupsJob), or else on the printer object itself.
//
// In the program the job paints in slices of a few milliseconds from the
// event loop (Start), so that the windows keep repainting and a Cancel takes
// effect between two pages; the command line paints a file at once (Run). A
// PDF file is written whole or not at all (PdfFile): a cancelled or failed
// job leaves an earlier file of that name as it was, and no partial one. A
// printer whose PDF version is PdfVersion_A1b makes the file PDF/A-1b: the
// writer's PDF/A output (fonts embedded, the sRGB output intent, no
// transparency) with an XMP packet that agrees with the document info
// (xmp_packet.h).
//
// A print server's queue gets the document only once every page is in it,
// and its fate is the server's word: Printed when the server says the job
// is done, Failed when it refused or lost it. A job cancelled before that
// never reaches the queue, or is cancelled there. Held tells that the queue
// keeps the job waiting (a paused printer); the job is then still followed,
// and Finished comes when it ends.
//
// The pages are placed a few ahead of the painting on a worker thread
// (PagesAhead); they are painted on the job's thread.
//
// User-interface thread only. The printer object must outlive the painting,
// and nothing else may paint on it meanwhile.

#include "platform/report/pdf_metadata.h"

#include <QObject>
#include <QPainter>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class CupsJob;
class PagesAhead;
class PdfFile;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QTemporaryFile;
class TQRPrinter;

class PrintJob final : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Printed, Cancelled, Failed };

    // The store's build must have ended.
    PrintJob(std::shared_ptr<const TQRPrinter> store, QPrinter& printer, QObject* parent = nullptr);
    ~PrintJob() override; // a job still running is cancelled

    int PageCount() const;
    int PagesDone() const { return m_done; }
    // Why the job failed, in Portuguese.
    QString ErrorText() const { return m_error; }

    // Paints in slices between events; Progress after each slice, Finished at
    // the end.
    void Start();
    // Paints every page into the PDF file the printer names, calling
    // `progress` after each; Finished too.
    Outcome Run(const std::function<void(int done, int total)>& progress = {});
    // Stops before the next page; a document handed to the print server is
    // cancelled there. Finished(Cancelled) follows at once.
    void Cancel();

    // The queue of the print server the pages go to; empty when they do not.
    QString Queue() const { return m_queue; }

signals:
    void Progress(int done, int total);
    // Every page is painted; the document goes to the queue.
    void Handing();
    // The server holds the job, number `jobId`, and prints it.
    void Sent(int jobId);
    // The queue keeps the job waiting; `why` says so in Portuguese.
    void Held(const QString& why);
    void Finished(PrintJob::Outcome outcome);

private:
    bool begin();
    bool paintNextPage();
    Outcome end();
    void paintSlice();
    // The painting is over: hands the document over, or finishes.
    void conclude();
    void handOver();
    void finish(Outcome outcome);

    std::shared_ptr<const TQRPrinter> m_store;
    QPrinter& m_printer;
    QString m_queue;                            // the print server's queue, if the pages go to one
    std::unique_ptr<PdfFile> m_file;            // print to file: the PDF being written
    std::unique_ptr<QTemporaryFile> m_document; // print to a queue: the document being painted
    CupsJob* m_cups = nullptr;                  // print to a queue: the job handed over
    std::unique_ptr<QPdfWriter> m_pdf;
    std::unique_ptr<PagesAhead> m_ahead;   // the next pages, placed on a worker while the job paints
    PdfMetadata m_metadata;                // what the file says about itself, taken when the job begins
    QPagedPaintDevice* m_device = nullptr; // what the pages are painted on
    QPainter m_painter;
    QTimer m_slices;
    int m_done = 0;
    bool m_cancelled = false;
    bool m_running = false;
    bool m_finished = false;
    QString m_error;
};
