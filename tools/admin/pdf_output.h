#pragma once
// Writes a page store's pages into a PDF file, as "Imprimir." does on a
// printer that prints to a file: the same paint routine, the document's
// title, author and creator, the fonts embedded; a plain PDF, or PDF/A-1b
// for archiving. The file is replaced whole or not at all.

#include <QString>

#include <functional>
#include <memory>

class TQRPrinter;

enum class PdfKind { Plain, PdfA1b };

// Raises Exception when the file cannot be written; `progress` after each
// page.
void WritePagesToPdf(const std::shared_ptr<const TQRPrinter>& store, const QString& file, PdfKind kind,
                     const std::function<void(int done, int total)>& progress);
