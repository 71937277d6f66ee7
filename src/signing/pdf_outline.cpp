/*
 * Opens a PDF with qpdf just long enough to copy its title and page count into a plain struct,
 * turning whatever qpdf throws into one message that names the file.
 */
#include "pdf_outline.h"

#include "platform/errors/errors.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <QDir>
#include <QFile>

PdfOutline ReadPdfOutline(const QString& file)
{
    try {
        // qpdf's recovery stays on here, while ComposeSignatureUpdate turns it off, so a file that
        // is read here can still be refused for signing.
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(file).constData());
        PdfOutline outline;
        QPDFObjectHandle title = pdf.getTrailer().getKey("/Info").getKey("/Title");
        if (title.isString())
            outline.title = QString::fromStdString(title.getUTF8Value());
        outline.pages = int(QPDFPageDocumentHelper(pdf).getAllPages().size());
        return outline;
    } catch (const std::exception&) {
        throw Exception(QStringLiteral("Não foi possível ler o PDF %1: o arquivo não existe ou não é um PDF íntegro.")
                            .arg(QDir::toNativeSeparators(file)));
    }
}
