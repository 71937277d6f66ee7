#include "pdf_output.h"

#include "platform/report/print_job.h"
#include "platform/errors/errors.h"

#include <QPrinter>

void WritePagesToPdf(const std::shared_ptr<const TQRPrinter>& store, const QString& file, PdfKind kind,
                     const std::function<void(int, int)>& progress)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPdfVersion(kind == PdfKind::PdfA1b ? QPagedPaintDevice::PdfVersion_A1b
                                                  : QPagedPaintDevice::PdfVersion_1_4);
    PrintJob job(store, printer);
    if (job.Run(progress) != PrintJob::Outcome::Printed)
        throw Exception(job.ErrorText());
}
