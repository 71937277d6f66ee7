#pragma once
// The option values the report and export commands share, beyond what main
// checks from their declaration: a wrong one is a UsageError (exit 2),
// raised before any table is opened.

#include "admin_command.h"
#include "pdf_output.h"

#include <QDate>
#include <QString>

struct Period {
    QDate from; // null: open at that end
    QDate to;
};

// --de and --ate; UsageError when --de comes after --ate.
Period PeriodOf(const AdminArguments& args);

// A date as the program's date boxes take it: "01/02/2025".
QString DateText(const QDate& date);

struct SheetRange {
    int first;
    int last;
};

// The first and the last sheet of --folhas A-B, each a whole number from 1,
// the last not before the first. `last` is the last sheet given apart
// (--folhas A B, the form of earlier versions), empty when there is none.
SheetRange SheetsOf(const AdminArguments& args, const QString& last);

// --pdfa, as every command that writes a PDF declares it: PDF/A-1b instead
// of a plain PDF.
inline constexpr AdminOption kPdfAOption{"pdfa", "", "grava o PDF como PDF/A-1b, para arquivar e registrar o livro"};
PdfKind PdfKindOf(const AdminArguments& args);
