/*
 * Keeps the rows of a run in flat arrays instead of one object per cell. Texts lie end to end in
 * one UTF-8 buffer with the end offset of each, and numbers follow one another row by row.
 * ReadReportRows walks the data set once and appends each record; Text and Number then find a cell
 * by arithmetic alone.
 */
#include "platform/report/report_rows.h"

#include "platform/report/report_data.h"

#include <cassert>

ReportRows::ReportRows(QStringList textFields, QStringList numberFields)
    : m_textFields(std::move(textFields)), m_numberFields(std::move(numberFields))
{
}

// Both spans must hold exactly one value per column: a missing or extra one would shift the cells
// of every later row.
void ReportRows::Append(std::span<const QString> texts, std::span<const double> numbers)
{
    assert(texts.size() == static_cast<size_t>(m_textFields.size()));
    assert(numbers.size() == static_cast<size_t>(m_numberFields.size()));
    for (const QString& text : texts) {
        m_utf8 += text.toUtf8();
        // Offsets count bytes, not characters. An empty text repeats the previous end and so reads
        // back as empty.
        m_textEnds.push_back(m_utf8.size());
    }
    m_numbers.insert(m_numbers.end(), numbers.begin(), numbers.end());
    ++m_count;
}

QString ReportRows::Text(int row, int column) const
{
    assert(row >= 0 && row < m_count && column >= 0 && column < m_textFields.size());
    // With 3 text columns, row 2, column 1 is cell 2 * 3 + 1 = 7, whose bytes run from
    // m_textEnds[6] to m_textEnds[7]. Cell 0 has no predecessor and starts at 0.
    const size_t index = static_cast<size_t>(row) * m_textFields.size() + column;
    const qsizetype start = index == 0 ? 0 : m_textEnds[index - 1];
    return QString::fromUtf8(m_utf8.constData() + start, m_textEnds[index] - start);
}

double ReportRows::Number(int row, int column) const
{
    assert(row >= 0 && row < m_count && column >= 0 && column < m_numberFields.size());
    return m_numbers[static_cast<size_t>(row) * m_numberFields.size() + column];
}

std::shared_ptr<const ReportRows> ReadReportRows(ReportData& data, const QStringList& textFields,
                                                 const QStringList& numberFields)
{
    // Field names are resolved once, ahead of the loop, so each row is read by index.
    std::vector<int> textIndexes;
    for (const QString& field : textFields)
        textIndexes.push_back(data.fieldIndex(field));
    std::vector<int> numberIndexes;
    for (const QString& field : numberFields)
        numberIndexes.push_back(data.fieldIndex(field));

    auto rows = std::make_shared<ReportRows>(textFields, numberFields);
    std::vector<QString> texts(textIndexes.size());
    std::vector<double> numbers(numberIndexes.size());
    for (data.first(); !data.eof(); data.next()) {
        for (size_t i = 0; i < textIndexes.size(); ++i)
            texts[i] = data.displayText(textIndexes[i]);
        for (size_t i = 0; i < numberIndexes.size(); ++i)
            numbers[i] = data.asFloat(numberIndexes[i]);
        rows->Append(texts, numbers);
    }
    return rows;
}
