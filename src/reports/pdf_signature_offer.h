#pragma once
// What the program offers once it has printed to a PDF file: a box saying
// the file was written, with "Assinar digitalmente..." beside "OK". The
// button opens the signing window (TSignPdfDialog); after a signature the box
// comes back naming who signed, so that the next signer (the company's
// representative, then the accountant) signs the same file in turn.
//
// Set as the print's hand-over of a PDF file (SetPrintedToFileHandler) by the
// program at start-up.

#include <QString>

class QWidget;

// `documentTitle`: the printed report's, which tells a term.
void OfferPdfSignature(const QString& file, const QString& documentTitle, QWidget* owner);
