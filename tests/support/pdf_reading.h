#pragma once
// Reads back what a PDF file shows the usual tools, for the tests of the
// files the program writes: qpdf (its check, its objects as JSON), poppler
// (the XMP packet, the document info, the fonts, the pages rendered). Qt
// Core only.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

// qpdf's view of the file: every object by "N 0 R", and the trailer (the
// last one, for a file with updates).
class PdfObjects {
public:
    explicit PdfObjects(const QString& file);
    QJsonObject Trailer() const;
    // A dictionary, given itself or a reference "N 0 R" to it (a stream's
    // own dictionary for a stream); empty for anything else.
    QJsonObject Dictionary(const QJsonValue& value) const;
    // The catalogue's key `key`, resolved as Dictionary does, or as it stands.
    QJsonValue Catalog(const QString& key) const;
    // What the objects show that PDF/A-1 forbids, one line each ("obj:8 0 R:
    // /ca 0.5"): transparency (a graphics state's alpha below 1, a soft
    // mask, a blend mode other than Normal, a transparency group, an image's
    // soft mask), LZW, streams in external files, a compressed XMP packet,
    // JavaScript, embedded files, encryption. Empty for a clean file.
    QStringList PdfA1Breaches() const;

private:
    QJsonObject m_objects;
};

// `qpdf --check`: empty when it found nothing wrong, else what it said.
QString QpdfProblems(const QString& file);

// The XMP packet (pdfinfo -meta), empty when there is none.
QString PdfXmp(const QString& file);
// The text of the first element `name` ("pdfaid:part", "dc:title"...) of
// an XMP packet (the text of its rdf:li for a list), or the attribute of
// that name; a null string when it has neither, or for no packet at all.
// Fails the test on XML that is not well formed.
QString XmpProperty(const QString& xmp, const QString& name);

// A document info entry as pdfinfo -custom shows it, standard or the
// report's own, dates as ISO 8601 ("2026-06-15T12:00:00Z"); a null string
// when it has none.
QString PdfInfoEntry(const QString& file, const QString& key);

// The fonts pdffonts names that are not embedded, and how many it names.
QStringList FontsNotEmbedded(const QString& file);
int PdfFontCount(const QString& file);

// One SHA-256 per page of the file rendered at 72 dpi (pdftoppm), in page
// order: two files with the same list look the same on every page.
QStringList PageRenders(const QString& file);
