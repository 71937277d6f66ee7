#pragma once
// Daily totals: today's entries and the previous day's, each group closed by
// a TOTAL row, rebuilt from scratch in the scratch totals table.
//
// After a complete rebuild the totals table holds, in this order: a copy of
// each entry dated today, today's TOTAL row, a copy of each entry dated the
// previous calendar day, the previous day's TOTAL row. Within a group the
// entries follow the entries table's current index. A copied entry's balance
// is its own amount in minus amount out; a TOTAL row has no number, the
// credit line as its history, "TOTAL =>" as its document, the group's sums
// in and out and their difference, and is dated today (first group) or the
// previous calendar day (second group, also when it copied nothing). Only
// the two days' entries are read, through the date index.

#include <QString>

class QLabel;
class QProgressBar;
class QTimer;
class TField;
class TTable;

// The history of both TOTAL rows: the software supplier and its telephones.
extern const QString kCreditLine;

// The rebuild, in numbered steps (see the definition); the progress bar goes
// from 0 to 100 in ten steps of 10. Any failure ends the rebuild where it
// happened: the totals table is emptied (no part of a list is left that
// could pass for the whole), the bar goes back to 0, the arrow cursor comes
// back and the error travels on to the application's error display.
// Entries without a date are passed over by both passes. The entries table
// ends unfiltered, at its end, on the index it had; the totals table open on
// its last row.
void BuildDailyTotals(QProgressBar* progressBar, TTable* entries, TField* entryDate, TField* entryIn, TField* entryOut,
                      TField* entryNumber, TField* entryHistory, TField* entryDocument, TTable* totals,
                      TField* totalDate, TField* totalIn, TField* totalOut, TField* totalBalance, TField* totalNumber,
                      TField* totalHistory, TField* totalDocument, QTimer* statusTimer, QLabel* statusLabel);
