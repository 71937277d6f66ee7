#pragma once
// What a report run's document says about itself: the title, author and
// creator its PDF file carries (a printer's job takes the title as its
// name), the number its first page carries, for reports whose pages
// continue a numbering begun by earlier prints, any further entries a
// report wants in its PDF file's metadata, and the last day of the period a
// report covers, for what follows its print. Taken from the report on the
// user-interface thread when the run starts, and kept with its pages.

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// One further entry of a PDF file's metadata: a key of the document info
// of the report's own, and in a PDF/A file a property of the same name in
// the XMP metadata, described there for readers that do not know it.
struct MetadataEntry {
    QString key;         // ASCII letters and digits, a letter first: "LivroCaixaSelo"
    QString value;       // any text
    QString description; // one line in Portuguese: "Selo do período fechado"
};

struct ReportDocument {
    QString title;
    QString author;
    QString creator;
    int firstPage = 1;
    QList<MetadataEntry> metadata; // in the order written
    QDate periodEnd;               // the last day a report of a period covers; null for the others
};

// Gives the report the document of the run that starts.
using TQRDocumentProvider = std::function<ReportDocument()>;
