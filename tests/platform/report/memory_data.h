#pragma once
// A data set in memory for report tests: named fields, rows of display texts
// and numbers (a number field's display text is given with it).

#include "platform/report/report_data.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

struct MemoryRow {
    QStringList texts;           // one per field, as displayed
    std::vector<double> numbers; // one per field (0 where a field is text)
};

class MemoryData : public ReportData {
public:
    MemoryData(QStringList fields, std::vector<MemoryRow> rows) : m_fields(std::move(fields)), m_rows(std::move(rows)) {}

    int fieldIndex(const QString& name) const override
    {
        const qsizetype index = m_fields.indexOf(name);
        if (index < 0)
            throw std::invalid_argument("Field '" + name.toStdString() + "' not found");
        return static_cast<int>(index);
    }
    void first() override { m_current = 0; }
    bool eof() const override { return m_current >= m_rows.size(); }
    void next() override { ++m_current; }
    QString displayText(int field) const override { return m_rows.at(m_current).texts.at(field); }
    double asFloat(int field) const override { return m_rows.at(m_current).numbers.at(static_cast<size_t>(field)); }

    size_t current() const { return m_current; }

private:
    QStringList m_fields;
    std::vector<MemoryRow> m_rows;
    size_t m_current = 0;
};
