#pragma once
// The entries a find found, as the result grid shows them: number, date,
// history, document, amount in, amount out, in date order. The rows are
// read as the grid asks for them, from the file as it was when the search
// began (rows_reader.h), so a million found entries cost their row numbers
// only.

#include "platform/table/rows_reader.h"

#include <QAbstractTableModel>

#include <memory>

class FoundEntriesModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // The fields the rows must hold, in this order.
    static const QStringList& FieldNames();

    explicit FoundEntriesModel(QObject* parent = nullptr);

    void SetRows(std::shared_ptr<const RowsReader> rows);
    void Clear();
    // The entry number of a row of the grid.
    int EntryNumber(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const RowsReader> m_rows; // empty before the first find
};
