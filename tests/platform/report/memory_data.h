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
    MemoryData(QStringList fields, std::vector<MemoryRow> rows) : m_fields(std::move(fields)), m_rows(std::move(rows))
    {}

    std::shared_ptr<const ReportRows> Snapshot(const QStringList& textFields, const QStringList& numberFields) override
    {
        auto rows = std::make_shared<Rows>();
        for (const QString& field : textFields)
            rows->textColumns.push_back(column(field));
        for (const QString& field : numberFields)
            rows->numberColumns.push_back(column(field));
        rows->rows = m_rows;
        return rows;
    }

private:
    struct Rows : ReportRows {
        int Count() const override { return static_cast<int>(rows.size()); }
        QString Text(int row, int c) const override { return rows[size_t(row)].texts[textColumns[size_t(c)]]; }
        double Number(int row, int c) const override
        {
            return rows[size_t(row)].numbers[size_t(numberColumns[size_t(c)])];
        }

        std::vector<MemoryRow> rows;
        std::vector<int> textColumns;
        std::vector<int> numberColumns;
    };

    int column(const QString& field) const
    {
        const qsizetype index = m_fields.indexOf(field);
        if (index < 0)
            throw std::invalid_argument("Field '" + field.toStdString() + "' not found");
        return static_cast<int>(index);
    }

    QStringList m_fields;
    std::vector<MemoryRow> m_rows;
};
