#pragma once
// The page of the opening or the closing term, as the term window's
// "&Visualiza" builds it: the window's boxes filled as the user would fill
// them (the window itself never shown), the boxes copied into the report
// as its preview handler copies them, then the report's run without a
// preview window. The closing term's date
// of the last entry is the one its window proposes.

#include <QString>

#include <memory>

class TQRPrinter;

enum class TermKind { Opening, Closing };

struct TermParameters {
    QString order; // order number of the book
    QString firstSheet;
    QString lastSheet;
    QString date; // opening or closing date, dd/mm/yyyy
};

// Needs a ReportSession.
std::shared_ptr<TQRPrinter> BuildTermPages(TermKind kind, const TermParameters& parameters);
