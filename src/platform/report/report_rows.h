#pragma once
// A plain copy of the rows one report run prints: for each row the display
// texts of the fields its field texts print and the numbers its sums add.
//
// Made on the user-interface thread before a build (ReadReportRows), then
// only read, by the build on its thread and by the page store when it paints,
// so it needs no lock. Texts are kept as UTF-8 in one block, which keeps a
// book of a million entries in about a hundred megabytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

class ReportData;

class ReportRows {
public:
    ReportRows(QStringList textFields, QStringList numberFields);

    const QStringList& TextFields() const { return m_textFields; }
    const QStringList& NumberFields() const { return m_numberFields; }

    // Appends a row: one text per text field, one number per number field.
    void Append(std::span<const QString> texts, std::span<const double> numbers);

    int Count() const { return m_count; }
    QString Text(int row, int column) const;
    double Number(int row, int column) const;

private:
    QStringList m_textFields;
    QStringList m_numberFields;
    int m_count = 0;
    QByteArray m_utf8;                // every text, one after the other
    std::vector<qsizetype> m_textEnds; // end of each text in m_utf8, row by row
    std::vector<double> m_numbers;    // row by row
};

// Reads every row of `data`, from the first, into a snapshot of the given
// fields. Leaves the data set after its last row.
std::shared_ptr<const ReportRows> ReadReportRows(ReportData& data, const QStringList& textFields,
                                                 const QStringList& numberFields);
