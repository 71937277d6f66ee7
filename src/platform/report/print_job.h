#pragma once
// One print of a page store's pages: every page, in order, painted with the
// page store's paint routine on the chosen printer, or into a PDF file when
// the printer prints to a file.
//
// In the program the job paints in slices of a few milliseconds from the
// event loop (Start), so that the windows keep repainting and a Cancel takes
// effect between two pages; the command line paints everything at once
// (Run). A PDF file is written whole or not at all (PdfFile): a cancelled or
// failed job leaves an earlier file of that name as it was, and no partial
// one. A printer job that is cancelled is aborted.
//
// User-interface thread only. The printer object must outlive the job, and
// nothing else may paint on it meanwhile.

#include <QObject>
#include <QPainter>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class PdfFile;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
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
    // Paints every page now, calling `progress` after each; Finished too.
    Outcome Run(const std::function<void(int done, int total)>& progress = {});
    // Stops before the next page.
    void Cancel();

signals:
    void Progress(int done, int total);
    void Finished(PrintJob::Outcome outcome);

private:
    bool begin();
    bool paintNextPage();
    Outcome end();
    void paintSlice();
    void finish(Outcome outcome);

    std::shared_ptr<const TQRPrinter> m_store;
    QPrinter& m_printer;
    std::unique_ptr<PdfFile> m_file; // print to file: the PDF being written
    std::unique_ptr<QPdfWriter> m_pdf;
    QPagedPaintDevice* m_device = nullptr; // what the pages are painted on
    QPainter m_painter;
    QTimer m_slices;
    int m_done = 0;
    bool m_cancelled = false;
    bool m_running = false;
    QString m_error;
};
