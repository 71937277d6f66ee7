#pragma once
// What a report run's document says about itself: the title, author and
// creator its PDF file carries (a printer's job takes the title as its
// name), and the number its first page carries, for reports whose pages
// continue a numbering begun by earlier prints. Taken from the report on
// the user-interface thread when the run starts, and kept with its pages.

#include <QString>

#include <functional>

struct ReportDocument {
    QString title;
    QString author;
    QString creator;
    int firstPage = 1;
};

// Gives the report the document of the run that starts.
using TQRDocumentProvider = std::function<ReportDocument()>;
