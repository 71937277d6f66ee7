#pragma once
// The change records as rows of a grid, read a page at a time: the model
// knows how many records the filter holds and reads a page of them only when
// the grid shows one of its rows, keeping the few pages seen last. Ten years
// of records open as fast as ten.
//
// Read-only; one row per record, in the order they were written.

#include "ledger/change_records.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <map>

class ChangeRecordsModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // How many records there are, and `limit` of them from `offset` on.
    using CountReader = std::function<qint64()>;
    using PageReader = std::function<QList<ChangeRecord>(qint64 offset, int limit)>;

    static constexpr int kPageRows = 256;
    static constexpr size_t kKeptPages = 8;

    explicit ChangeRecordsModel(QObject* parent = nullptr);

    // Reads the count anew and forgets every page read.
    void SetSource(CountReader count, PageReader page);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ChangeRecord* record(int row) const;

    PageReader m_page;
    int m_rows = 0;
    mutable std::map<qint64, QList<ChangeRecord>> m_pages; // by page number
    mutable QList<qint64> m_used;                          // page numbers, the one read or shown last at the end
};
