#pragma once
// What a PDF file says about itself, written two ways that must agree: the
// document info dictionary, which every reader shows, and the XMP packet
// (xmp_packet.h), which PDF/A asks for and archives read. Both are made
// from one PdfMetadata, taken when the writing starts, so the moment and
// the texts are the same in both however long the pages take.

#include "platform/report/report_document.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct PdfMetadata {
    QString title;
    QString author;    // the company
    QString creator;   // the program
    QString producer;  // the PDF writer
    QDateTime created; // in UTC, whole seconds
    QList<MetadataEntry> entries;
};

// The metadata of a file of `document` written at `moment`. Control
// characters, which neither a PDF reader shows nor XML allows, become
// blanks in every text.
PdfMetadata MetadataOf(const ReportDocument& document, const QDateTime& moment);

// The document info dictionary, "<< /Title ... >>", its texts in UTF-16.
QByteArray InfoDictionary(const PdfMetadata& metadata);
