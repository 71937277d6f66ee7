/*
 * Turns the text of a CSV file into a Statement. The text is split into records, the header row is
 * looked for among the first of them, and the rows below it are read twice: once to settle the
 * decimal mark for the whole file, once to build the lines. A row without a date or an amount is
 * skipped, while one that has them but cannot be read refuses the whole file with its line number.
 * Occurrences are numbered at the end, when all lines are known.
 */
#include "statements/csv_statement.h"

#include "statements/csv_records.h"
#include "statements/statement_amount.h"
#include "statements/statement_date.h"
#include "statements/statement_error.h"
#include "statements/statement_history.h"
#include "statements/statement_identity.h"

#include <QDir>

namespace {

// The rows looked at for the header.
constexpr size_t kRowsForHeader = 10;
// How often a long file is looked at for cancelling, in rows.
constexpr size_t kCancelStride = 1000;

const QString kReading = QStringLiteral("Lendo o extrato");

QString fileName(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void refuse(const QString& path, int line, const QString& what)
{
    throw StatementError(QStringLiteral("O arquivo %1, linha %2: %3.").arg(fileName(path)).arg(line).arg(what));
}

QString cellAt(const CsvRecord& record, int column)
{
    // Rows may be shorter than the header, and a column the file lacks is -1; both read as an
    // empty cell, so callers need no check of their own.
    return column >= 0 && column < record.cells.size() ? record.cells[column].trimmed() : QString();
}

// The header row: the first of the first rows whose names say where the
// date and the amounts are; else the first of them with the most cells.
size_t headerRow(const std::vector<CsvRecord>& records)
{
    size_t widest = 0;
    for (size_t i = 0; i < records.size() && i < kRowsForHeader; ++i) {
        if (RecogniseCsvColumns(records[i].cells).Usable())
            return i;
        // Strictly more cells, so the first of equally wide rows stays: with none recognised, rows
        // of 1, 4 and 4 cells give the second.
        if (records[i].cells.size() > records[widest].cells.size())
            widest = i;
    }
    return widest;
}

// The decimal mark the amounts show most; the delimiter's usual one when
// none shows it.
DecimalMark decimalMarkOf(const std::vector<CsvRecord>& records, size_t from, const CsvColumns& columns,
                          QChar delimiter)
{
    qsizetype points = 0;
    qsizetype commas = 0;
    for (size_t i = from; i < records.size(); ++i) {
        for (const int column : {columns.amount, columns.credit, columns.debit}) {
            const std::optional<DecimalMark> mark = DecimalMarkOf(cellAt(records[i], column));
            // A cell that shows no mark equals neither value and adds to neither count. Three
            // cells with a point and one with a comma make it Point for every row.
            points += mark == DecimalMark::Point;
            commas += mark == DecimalMark::Comma;
        }
    }
    if (points != commas)
        return points > commas ? DecimalMark::Point : DecimalMark::Comma;
    return delimiter == u',' ? DecimalMark::Point : DecimalMark::Comma;
}

// The amount of a row, from its one column or its credit and debit columns
// (a debit is taken out whatever its sign; 0 in the other column is none);
// none when its amount cells are empty (a balance line, not a movement).
std::optional<Money> amountOf(const QString& path, const CsvRecord& row, const CsvColumns& columns, DecimalMark mark)
{
    // Tells an empty cell, which is no amount, from one with text that is not a number, which
    // refuses the file.
    const auto read = [&](int column) -> std::optional<Money> {
        const QString text = cellAt(row, column);
        if (text.isEmpty())
            return std::nullopt;
        const std::optional<Money> amount = ParseStatementAmount(text, mark);
        if (!amount)
            refuse(path, row.line, QStringLiteral("o valor %1 não é um valor válido").arg(QuotedText(text)));
        return amount;
    };
    // The single column wins when the file has credit or debit columns as well, and its sign is
    // kept as read.
    if (columns.amount >= 0)
        return read(columns.amount);
    const std::optional<Money> credit = read(columns.credit);
    const std::optional<Money> debit = read(columns.debit);
    // Files may fill the unused side with 0,00, so only a value other than zero counts as present.
    // A credit of 0,00 with a debit of 50,00 gives -50,00, and so does a debit written -50,00.
    const bool hasCredit = credit && credit->Cents() != 0;
    const bool hasDebit = debit && debit->Cents() != 0;
    if (hasCredit && hasDebit)
        refuse(path, row.line, QStringLiteral("a linha tem crédito e débito ao mesmo tempo"));
    if (hasDebit)
        return debit->Cents() < 0 ? *debit : -*debit;
    // Reached without a debit to take out. Two zeros give an amount of zero, which is still a
    // line; two empty cells give none.
    return credit ? credit : debit;
}

} // namespace

Statement ReadCsvStatement(const QString& path, const QString& text, const StatementProgress& progress,
                           const std::optional<CsvColumns>& given, const std::atomic<bool>* cancelled)
{
    const QChar delimiter = CsvDelimiterOf(text);
    // The reader has no cancel flag of its own, so the progress callback serves as its way out:
    // throwing from it ends the reading.
    const CsvRecords read = ReadCsvRecords(text, delimiter, [&](qsizetype done) {
        if (progress)
            progress(kReading, done, text.size());
        if (cancelled && cancelled->load())
            throw EAbort();
    });
    // Comes before the records are used, since an unclosed quote has swallowed the rest of the
    // text into one cell.
    if (read.unclosedQuoteAt > 0)
        refuse(path, read.unclosedQuoteAt, QStringLiteral("as aspas abertas nesta linha não se fecham"));
    const std::vector<CsvRecord>& records = read.records;
    if (records.empty())
        throw StatementError(QStringLiteral("O arquivo %1 está vazio: não é um extrato.").arg(fileName(path)));

    // Looked for even when columns are given: these replace what the header's names say, but the
    // lines still start below this row.
    const size_t header = headerRow(records);
    const CsvColumns columns = given.value_or(RecogniseCsvColumns(records[header].cells));
    // The error carries the header's cells and those of the row below it, empty when there is
    // none, so that whoever catches it has a sample from which to choose the columns and call
    // again with them.
    if (!columns.Usable())
        throw UnknownCsvLayout(QStringLiteral("O arquivo %1, linha %2: o cabeçalho não diz em que colunas estão a "
                                              "data e o valor do lançamento.")
                                   .arg(fileName(path))
                                   .arg(records[header].line),
                               records[header].cells,
                               header + 1 < records.size() ? records[header + 1].cells : QStringList());
    const DecimalMark mark = decimalMarkOf(records, header + 1, columns, delimiter);

    Statement statement;
    statement.path = path;
    statement.format = StatementFormat::Csv;
    // Cannot wrap below zero: there is at least one record, and the header is one of them.
    statement.lines.reserve(records.size() - header - 1);
    for (size_t i = header + 1; i < records.size(); ++i) {
        if (cancelled && i % kCancelStride == 0 && cancelled->load())
            throw EAbort();
        const CsvRecord& row = records[i];
        const QString dateText = cellAt(row, columns.date);
        // Skipped before the amount is parsed, so a total or balance row without a date cannot
        // refuse the file by what stands in its other cells.
        if (dateText.isEmpty())
            continue;
        const std::optional<QDate> date = ParseCsvDate(dateText);
        if (!date)
            refuse(path, row.line, QStringLiteral("a data %1 não é uma data válida").arg(QuotedText(dateText)));
        const std::optional<Money> amount = amountOf(path, row, columns, mark);
        if (!amount)
            continue;
        StatementLine line;
        line.sourceLine = row.line;
        line.date = *date;
        line.amount = *amount;
        line.bankId = cellAt(row, columns.id);
        line.name = cellAt(row, columns.description);
        line.document = StatementDocument(cellAt(row, columns.document), QString());
        line.history = StatementHistory(line.name, QString());
        line.identityText = IdentityText(line.name, QString());
        statement.lines.push_back(std::move(line));
    }
    // The reader reports once per stride and a short text never reaches the first, so the end is
    // told here.
    if (progress)
        progress(kReading, text.size(), text.size());
    // The occurrence is part of a line's identity and tells equal lines apart, so it needs the
    // complete list.
    NumberOccurrences(statement.lines);
    return statement;
}
