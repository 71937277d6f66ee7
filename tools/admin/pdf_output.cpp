#include "pdf_output.h"

#include "platform/report/print_job.h"
#include "platform/errors/errors.h"

#include <QPrinter>

void WritePagesToPdf(const std::shared_ptr<const TQRPrinter>& store, const QString& file,
                     const std::function<void(int, int)>& progress)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    PrintJob job(store, printer);
    if (job.Run(progress) != PrintJob::Outcome::Printed)
        throw Exception(job.ErrorText());
}
