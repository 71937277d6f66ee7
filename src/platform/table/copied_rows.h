#pragma once
// The rows of a table's view copied out as plain values, for a report that
// builds its pages on a worker thread: made on the user-interface thread by
// TTable::CopyRows, immutable afterwards, safe to read from any thread.
// Compact: numbers and dates in flat arrays, texts in one UTF-8 buffer
// (about 90 bytes a row for the entries table). The rows are stored in the
// order they were read (the file's own order, which reads fastest) and seen
// in the view's order through a table of positions.

#include "platform/table/field_format.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

class CopiedRows {
public:
    int RowCount() const { return m_rows; }
    int ColumnCount() const { return int(m_columns.size()); }
    // The column of a field (ignoring case), or -1.
    int ColumnOf(const QString& fieldName) const;
    const QString& FieldName(int column) const { return m_columns[size_t(column)].name; }

    // The same readings as the field's: an empty number reads 0, an empty
    // text "", an empty date a null QDate.
    bool IsNull(int row, int column) const;
    QVariant Value(int row, int column) const;
    double AsFloat(int row, int column) const;
    QString AsString(int row, int column) const;
    QDate AsDateTime(int row, int column) const;
    // The text in the field's display format, as a grid or DB text shows it.
    QString DisplayText(int row, int column) const;

private:
    friend class TTable;
    friend class TableFile;

    struct Column {
        QString name;
        FieldFormat format;
        std::vector<bool> nulls;     // per row
        std::vector<double> numbers; // floats
        std::vector<qint64> whole;   // dates (Julian days), auto-increment values
        QByteArray text;             // strings, one after the other
        std::vector<quint32> ends;   // end of each row's string in text
    };

    void addColumn(const QString& name, const FieldFormat& format);
    void append(int column, const QVariant& value);
    // The same from a stored value: null, a whole number, a double or UTF-8 text.
    void appendNull(int column);
    void appendNumber(int column, double value);
    void appendWhole(int column, qint64 value);
    void appendText(int column, QByteArrayView utf8);
    void finishRow() { ++m_rows; }
    // Room for `rows` rows; squeeze() gives back what was not used.
    void reserve(size_t rows);
    void squeeze();
    // rowAt[position in the view] = the stored row shown there.
    void setViewOrder(std::vector<int> rowAt) { m_rowAt = std::move(rowAt); }
    size_t stored(int row) const { return m_rowAt.empty() ? size_t(row) : size_t(m_rowAt[size_t(row)]); }
    QString textAt(const Column& c, size_t row) const;

    std::vector<Column> m_columns;
    int m_rows = 0;
    std::vector<int> m_rowAt; // empty: stored in view order
};
