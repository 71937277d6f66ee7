#pragma once
// A bank statement as read from its file: the account it belongs to and its
// lines, each with what the file says of it and what an import would make of
// it (the entry's history and document, and whether it is new).

#include "platform/table/money.h"

#include <QDate>
#include <QString>

#include <vector>

enum class StatementFormat { Ofx, Csv };

// What a line is to the installation it would go into.
enum class LineState {
    New,               // never imported: ticked
    AlreadyImported,   // the same line of the same account came in before: never imported again
    PossibleDuplicate, // an entry typed by hand looks like it (same amount, a few days apart): unticked
};

struct StatementLine {
    int sourceLine = 0; // where the line starts in the file, from 1
    QDate date;         // the posting date as the bank wrote it
    Money amount;       // credits above zero, debits below
    QString bankId;     // the bank's id for the line (OFX FITID, a CSV id column); may be empty
    QString name;       // the payee or the description, decoded
    QString memo;       // the bank's memo, decoded
    QString document;   // the check or reference number, when it fits the entry's document field
    // The line's identity within its account (statement_identity.h): the
    // bank's text as it came, and how many lines before it in this statement
    // share its id, date, amount and text, from 1.
    QString identityText;
    int occurrence = 1;

    QString history; // the entry's history: memo or name (both when they differ), one line, cut on a word
    LineState state = LineState::New;
    bool ticked = true; // whether an import takes it; new lines are ticked, the others not
};

struct Statement {
    QString path; // the file, as given
    StatementFormat format = StatementFormat::Ofx;
    QString account; // the account, as the bank names it ("0341 1234 56789-0"); empty when the file does not say
    std::vector<StatementLine> lines;
};
