#pragma once
// The entries as a CSV file for a spreadsheet: RFC 4180 (fields holding the
// separator, a quote or a line break are quoted, quotes doubled, lines end
// in CR LF) in UTF-8 with a byte-order mark, ";" between fields and "," as
// the decimal mark, which is what Brazilian spreadsheets open directly.
//
//     Número;Data;Histórico;Documento;Entrada;Saída;Saldo
//     1;02/01/2001;Depósito inicial;;1000,00;;1000,00
//
// One line per entry in date order (as the book lists them): its number,
// its date dd/mm/aaaa, history, document, amount in, amount out and running
// balance. Amounts have two decimals and no thousands separator; an empty
// amount is an empty field.
//
// Needs no window: the admin tool writes it too.

#include <QDate>
#include <QString>
#include <QVariant>

class QIODevice;
class TTable;

// How a text field goes into the file. Guarded: a text that a spreadsheet
// would take for a formula (one starting with "=", "+", "-", "@", a tab or
// a carriage return) gets a "'" in front, which the spreadsheet shows as
// text and never runs. Raw: every text exactly as stored, for a file read
// back by a program, not opened in a spreadsheet.
enum class CsvText { Guarded, Raw };

// One text field as it goes into a line: guarded as asked, then quoted when
// it holds ";", a quote, CR or LF, with every quote doubled.
QString CsvField(const QString& text, CsvText mode = CsvText::Guarded);

// An amount in the file's form: "-1234,50"; a null value gives "".
QString CsvAmount(const QVariant& amount);

// Brings the running balances up to date (BringBalancesUpToDate), then writes
// the entries dated from `from` to `to` (both included; a null date leaves
// that end open; with both null, every entry, undated ones too) to
// `fileName`, replacing it whole: the file is written aside and moved into
// place, so a failure leaves no half-written file and any earlier file as it
// was. Returns the number of entries written. Raises EDatabaseError for the
// table and Exception, with the reason in Portuguese, when the file cannot
// be written. The table is left unfiltered, in date order.
int ExportEntriesCsv(TTable* table, const QString& fileName, const QDate& from, const QDate& to,
                     CsvText mode = CsvText::Guarded);

// The same lines, balances brought up to date first, written to `out` as
// they come (the standard output of a pipe). Returns the number of entries
// written; the caller checks that `out` took them.
int WriteEntriesCsv(TTable* table, QIODevice& out, const QDate& from, const QDate& to, CsvText mode = CsvText::Guarded);

// What the user hears after an export: "3 lançamentos exportados para
// /home/ana/lancamentos.csv."; an empty `fileName` is the standard output.
QString ExportedEntriesText(int count, const QString& fileName);
