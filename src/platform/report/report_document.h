#pragma once
// What a report run's document says about itself: the title, author and
// creator its PDF file carries (a printer's job takes the title as its
// name). Taken from the report on the user-interface thread when the run
// starts, and kept with its pages.

#include <QString>

#include <functional>

struct ReportDocument {
    QString title;
    QString author;
    QString creator;
};

// Gives the report the document of the run that starts.
using TQRDocumentProvider = std::function<ReportDocument()>;
