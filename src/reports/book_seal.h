#pragma once
// The seal of the closed period a cash book lies in. A book printed from a
// closed period names the seal the closing recorded for its entries: its
// first 16 hex digits print in small type below the totals of the last page
// (and go into the PDF file's metadata), so that the paper proves what the
// tables held when the period was closed. A book of a period still open
// carries none and prints exactly as before.

#include <QDate>
#include <QString>

class TTable;

struct BookSeal {
    QDate closedUntil; // the last day of the closed period the book lies in
    QString digits;    // the first 16 hex digits of that closing's seal

    bool IsEmpty() const { return digits.isEmpty(); }
};

// The line printed below the totals: "Período fechado até 31/03/2025 - selo
// 0123456789abcdef"; empty for no seal.
QString BookSealLine(const BookSeal& seal);

// The seal a book of the period ending `periodEnd` carries: the one the
// closing in force recorded (it covers every entry up to its date) when the
// period lies within it; none for a period still open, in whole or in part,
// or for the whole book (a null end).
BookSeal SealOfBook(const TTable& entries, const QDate& periodEnd);
