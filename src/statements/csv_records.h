#pragma once
// The records of a CSV text: cells split at the delimiter, a cell in double
// quotes holding delimiters, line breaks and doubled quotes ("") as text.
// Each record keeps the line it starts on.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct CsvRecord {
    int line = 0; // from 1
    QStringList cells;
};

// The delimiter of the text: of ';', tab and ',', the one that splits one
// of its first lines into the most cells (';' before tab before ',' on a tie).
QChar CsvDelimiterOf(const QString& text);

struct CsvRecords {
    std::vector<CsvRecord> records; // blank lines left out
    int unclosedQuoteAt = 0;        // the line of a quote never closed (the rest of the text in one cell); 0: none
};

// Every record. `progress` hears how far into the text the reading is, now
// and then.
CsvRecords ReadCsvRecords(const QString& text, QChar delimiter,
                          const std::function<void(qsizetype done)>& progress = {});
