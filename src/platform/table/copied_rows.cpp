/*
 * Holds rows column by column and reads them back by their position in the view. Each append call
 * adds a null flag and, for the column's type, one entry in its array, so one stored row number
 * fits every array of a column. A row is complete once each column has had its append and
 * finishRow has counted it. Readers turn the view row into a stored row with stored() before they
 * touch an array.
 */
#include "platform/table/copied_rows.h"

#include "platform/table/date_text.h"
#include "platform/table/number_text.h"

int CopiedRows::ColumnOf(const QString& fieldName) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void CopiedRows::addColumn(const QString& name, const FieldFormat& format)
{
    Column c;
    c.name = name;
    c.format = format;
    m_columns.push_back(std::move(c));
}

void CopiedRows::reserve(size_t rows)
{
    // Only the arrays the column's type uses get room; the length of the texts is not known from a
    // row count, so text grows as it is filled.
    for (Column& c : m_columns) {
        c.nulls.reserve(rows);
        switch (c.format.type) {
        case TFieldType::ftString:
            c.ends.reserve(rows);
            break;
        case TFieldType::ftFloat:
            c.numbers.reserve(rows);
            break;
        case TFieldType::ftDate:
        case TFieldType::ftAutoInc:
            c.whole.reserve(rows);
            break;
        }
    }
}

void CopiedRows::squeeze()
{
    for (Column& c : m_columns)
        c.text.squeeze();
}

void CopiedRows::append(int column, const QVariant& value)
{
    Column& c = m_columns[size_t(column)];
    const bool null = !value.isValid() || value.isNull();
    c.nulls.push_back(null);
    switch (c.format.type) {
    case TFieldType::ftString:
        if (!null)
            c.text += value.toString().toUtf8();
        // A null adds no bytes but still an end, which keeps ends in step with the rows: "ab",
        // null, "c" give 2, 2, 3. Ends are 32-bit, which bounds the text of one column.
        c.ends.push_back(quint32(c.text.size()));
        break;
    case TFieldType::ftFloat:
        c.numbers.push_back(null ? 0.0 : value.toDouble());
        break;
    case TFieldType::ftDate:
        c.whole.push_back(null ? 0 : value.toDate().toJulianDay());
        break;
    case TFieldType::ftAutoInc:
        c.whole.push_back(null ? 0 : value.toLongLong());
        break;
    }
}

void CopiedRows::appendNull(int column)
{
    append(column, QVariant());
}

// For number, date and auto-increment columns only: a string column would get no entry in ends,
// and its later rows would read the wrong text. Outside float columns the fraction is cut off, so
// 2.9 is stored as 2.
void CopiedRows::appendNumber(int column, double value)
{
    Column& c = m_columns[size_t(column)];
    c.nulls.push_back(false);
    if (c.format.type == TFieldType::ftFloat)
        c.numbers.push_back(value);
    else
        c.whole.push_back(qint64(value));
}

void CopiedRows::appendWhole(int column, qint64 value)
{
    Column& c = m_columns[size_t(column)];
    c.nulls.push_back(false);
    if (c.format.type == TFieldType::ftFloat)
        c.numbers.push_back(double(value));
    else
        c.whole.push_back(value);
}

// For string columns only. An empty text is stored as null.
void CopiedRows::appendText(int column, QByteArrayView utf8)
{
    Column& c = m_columns[size_t(column)];
    c.nulls.push_back(utf8.isEmpty());
    c.text += utf8;
    c.ends.push_back(quint32(c.text.size()));
}

// Takes a stored row, not a view row. With ends 2, 2, 3, row 2 starts at 2 and is one byte long,
// and row 1 is empty.
QString CopiedRows::textAt(const Column& c, size_t row) const
{
    const quint32 begin = row == 0 ? 0 : c.ends[row - 1];
    return QString::fromUtf8(c.text.constData() + begin, qsizetype(c.ends[row] - begin));
}

bool CopiedRows::IsNull(int row, int column) const
{
    const size_t at = stored(row);
    return m_columns[size_t(column)].nulls[at];
}

QVariant CopiedRows::Value(int row, int column) const
{
    const size_t at = stored(row);
    const Column& c = m_columns[size_t(column)];
    if (c.nulls[at])
        return {};
    switch (c.format.type) {
    case TFieldType::ftString:
        return textAt(c, at);
    case TFieldType::ftFloat:
        return c.numbers[at];
    case TFieldType::ftDate:
        return QDate::fromJulianDay(c.whole[at]);
    case TFieldType::ftAutoInc:
        return c.whole[at];
    }
    return {};
}

// Needs no null check, since append stores 0 in a null's place. Dates and strings read 0.
double CopiedRows::AsFloat(int row, int column) const
{
    const size_t at = stored(row);
    const Column& c = m_columns[size_t(column)];
    switch (c.format.type) {
    case TFieldType::ftFloat:
        return c.numbers[at];
    case TFieldType::ftAutoInc:
        return double(c.whole[at]);
    default:
        return 0;
    }
}

QString CopiedRows::AsString(int row, int column) const
{
    const size_t at = stored(row);
    const Column& c = m_columns[size_t(column)];
    if (c.nulls[at])
        return {};
    // Floats skip the column's display format here; DisplayText applies it.
    if (c.format.type == TFieldType::ftFloat)
        return FloatToStr(c.numbers[at]);
    // Value gets the view row, not at, because it calls stored() itself; passing at would map the
    // row twice.
    return FormatFieldText(c.format, Value(row, column), FieldText::Display);
}

QDate CopiedRows::AsDateTime(int row, int column) const
{
    const size_t at = stored(row);
    const Column& c = m_columns[size_t(column)];
    // The null flag has to be tested: the 0 stored for a null is itself a valid Julian day and
    // would come back as a real date.
    if (c.format.type != TFieldType::ftDate || c.nulls[at])
        return {};
    return QDate::fromJulianDay(c.whole[at]);
}

QString CopiedRows::DisplayText(int row, int column) const
{
    // A null goes to the formatter as an invalid QVariant, whereas AsString returns before
    // formatting.
    return FormatFieldText(m_columns[size_t(column)].format, Value(row, column), FieldText::Display);
}
