#pragma once
// Why a statement file cannot be read: a Portuguese sentence that names the
// file and, where there is one, the line.

#include "platform/errors/errors.h"

#include <QStringList>

class StatementError : public Exception {
public:
    using Exception::Exception;
};

// A CSV file whose header does not tell which column holds what: the window
// asks the user (CsvColumns, csv_columns.h) and reads the file again with the
// answer. Header() holds the header row's cells, in their order, and
// FirstRow() those of the row after it (empty when there is none).
class UnknownCsvLayout : public StatementError {
public:
    UnknownCsvLayout(const QString& message, QStringList header, QStringList firstRow);
    const QStringList& Header() const { return m_header; }
    const QStringList& FirstRow() const { return m_firstRow; }

private:
    QStringList m_header;
    QStringList m_firstRow;
};

// A file's text quoted in a message: at most a few dozen characters of it,
// so that a line of a damaged file does not fill the screen.
QString QuotedText(const QString& text);
