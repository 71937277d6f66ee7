#pragma once
// The item model behind a data grid: the rows of the data source's table by
// position, read only when the view asks for a cell (through
// TTable::RowScope and the table's small row cache), never all at once. The
// row count is the one read at the last Reload: between a change of the
// table and the reload that follows it, cells past the table's end read
// empty.

#include "platform/forms/db_grid_column.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

class TDataSource;
class TTable;

class DBGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DBGridModel(QObject* parent = nullptr);

    void SetDataSource(TDataSource* source);
    // The open table behind the data source, or nullptr.
    TTable* Table() const;

    std::vector<TColumn>& Columns() { return m_columns; }
    void AddColumn(TColumn column);

    // Reads the row count again; the view forgets every row.
    void Reload();
    // The cells read since the model was made: what it costs the view to
    // show the table.
    qint64 CellsRead() const { return m_cellsRead; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QPointer<TDataSource> m_source; // not owned
    std::vector<TColumn> m_columns;
    int m_rows = 0; // the row count at the last reload
    mutable qint64 m_cellsRead = 0;
};
