#pragma once
// What a caller learns of a PDF before signing it: the document's title (its
// info's /Title, empty when it has none) and its number of pages; a term's
// page is told from a book's by them, and only a term takes a visible stamp.

#include <QString>

struct PdfOutline {
    QString title;
    int pages = 0;
};

// Raises Exception, naming `file`, when qpdf cannot read it.
PdfOutline ReadPdfOutline(const QString& file);
