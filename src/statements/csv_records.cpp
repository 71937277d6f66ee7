/*
 * Splits CSV text into records in one pass over its characters, and guesses the delimiter
 * beforehand from the first lines. The reader carries the open cell, the open record, the quote
 * state and a line counter; a delimiter closes the cell and a line break outside quotes closes the
 * record.
 */
#include "statements/csv_records.h"

namespace {

// The lines looked at for the delimiter: a header may follow a few lines
// about the account.
constexpr int kLinesForDelimiter = 10;
// How often the reading tells its progress, in characters.
constexpr qsizetype kProgressStride = 1 << 20;

// Cells the delimiter makes of one line, quotes respected.
int cellsIn(QStringView line, QChar delimiter)
{
    int cells = 1;
    bool quoted = false;
    for (const QChar c : line) {
        // A doubled quote flips the state twice and so leaves it as it was. With ';' the line
        // a;"b;c";d counts 3 cells.
        if (c == u'"')
            quoted = !quoted;
        else if (c == delimiter && !quoted)
            ++cells;
    }
    return cells;
}

bool blank(const QStringList& cells)
{
    for (const QString& cell : cells) {
        if (!cell.trimmed().isEmpty())
            return false;
    }
    return true;
}

} // namespace

QChar CsvDelimiterOf(const QString& text)
{
    const QList<QStringView> lines = QStringView(text).left(64 * 1024).split(u'\n');
    QChar best = u',';
    // One cell means no split at all, so a text without any of the three keeps the comma.
    int bestCells = 1;
    for (const QChar delimiter : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        int most = 1;
        for (qsizetype i = 0; i < lines.size() && i < kLinesForDelimiter; ++i)
            most = std::max(most, cellsIn(lines[i], delimiter));
        if (most > bestCells) {
            best = delimiter;
            bestCells = most;
        }
    }
    return best;
}

CsvRecords ReadCsvRecords(const QString& text, QChar delimiter, const std::function<void(qsizetype done)>& progress)
{
    CsvRecords read;
    std::vector<CsvRecord>& records = read.records;
    int quoteOpenedAt = 0;
    CsvRecord record{1, {}};
    QString cell;
    bool quoted = false;
    int line = 1;
    qsizetype nextProgress = kProgressStride;
    const auto endRecord = [&] {
        record.cells.append(cell);
        cell.clear();
        if (!blank(record.cells))
            records.push_back(std::move(record));
        // The caller has counted the line break already, so the new record gets the number of the
        // line it starts on. This also refills the record after the move.
        record = CsvRecord{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (progress && i >= nextProgress) {
            progress(i);
            nextProgress += kProgressStride;
        }
        if (quoted) {
            if (c == u'"') {
                // Looks one character ahead: "a""b" gives a"b, and the second quote is skipped so
                // that it does not close the cell.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                cell += c;
            }
        } else if (c == u'"') {
            // Quotes also open in the middle of a cell: x"y;z" is the one cell xy;z.
            quoted = true;
            quoteOpenedAt = line;
        } else if (c == delimiter) {
            record.cells.append(cell);
            cell.clear();
        } else if (c == u'\n') {
            ++line;
            endRecord();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    if (quoted)
        read.unclosedQuoteAt = quoteOpenedAt;
    // The last record may lack a line break. After a final break both are empty and nothing is
    // added; a text ending in "a;" still gets its empty second cell.
    if (!cell.isEmpty() || !record.cells.isEmpty())
        endRecord();
    return read;
}
