#pragma once
// The order of a table's view: the rows its index and filter give, read from
// the open file and kept as a RowOrder.
//
// An unfiltered order is read a screenful first (kFirstRows), so that a
// window opens on a large file at once; the file's rows are counted only
// when the size of the view is first asked for (counting them reads a whole
// index: the first page of a book, which never asks, does not wait for it).
// The rest is read in slices of kSliceRows while the program waits for
// events (idle_work.h), or at once when something needs it: a position not
// read yet (ensureRow), the whole order (readWholeOrder), a write to the
// file through any table (the reader listens to the file's writes only while
// its order is partly read). What every reading sees is the order read whole
// at once would have given.
//
// While the rest is unread the cursor's current row may be known by its
// number only (locateLater): the reader sets the cursor's position when it
// reads that row, or to the fallback when the row is gone.
//
// The orders read lately wait (kSavedViews of them) while the file stays as
// it was, so that going back to an index or a filter costs nothing; a range
// of dates on the order's first key is cut out of the same order unfiltered
// with two searches.

#include "platform/table/filter_expression.h"
#include "platform/table/row_order.h"
#include "platform/table/table_file.h"
#include "platform/table/table_internals.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TableOrderReader {
public:
    static constexpr size_t kSavedViews = 2;
    static constexpr size_t kFirstRows = 256;   // read at once: more than a screenful
    static constexpr size_t kSliceRows = 16384; // read per slice afterwards

    // file: the table's file, empty while it is closed; position: the
    // cursor's current position, set when a row known by number is placed;
    // changed: told when a read in slices found the file other than counted
    // (another program wrote meanwhile).
    TableOrderReader(const std::shared_ptr<TableFile>& file, size_t& position, std::function<void()> changed);
    ~TableOrderReader();
    TableOrderReader(const TableOrderReader&) = delete;
    TableOrderReader& operator=(const TableOrderReader&) = delete;

    // Reads the order the key asks for, unless the one read (or saved) is it
    // and the file has not changed since. The filter decides only when the
    // key has a filter text.
    void read(const ViewKey& key, const FilterExpression& filter);
    // The table closes: the order waits among the saved ones when it is
    // whole, the rows are freed.
    void close();
    // Every row was deleted through this table.
    void emptied();
    // Stops reading the rest of a partly read order (a failed open, a
    // table destroyed, rows about to be deleted).
    void stopReading();

    // Rows of the whole view; rows() may hold only the first of them, and
    // the file's rows are counted for the rest then.
    size_t size() const;
    // Whether the view has no row: known without counting.
    bool empty() const { return m_rows.empty() && (!m_unread || size() == 0); }
    RowOrder& rows() { return m_rows; }
    const RowOrder& rows() const { return m_rows; }
    bool partlyRead() const { return m_unread.has_value(); }

    // The current row known by number, its position not known yet; nullopt
    // when the position is known.
    std::optional<qint64> located() const;
    void locateLater(qint64 rowid, size_t fallback);
    void forgetLocate();             // the cursor moved to a position of its own
    void locateCurrent();            // reads on until the current row's position is known
    qint64 currentRowId() const;     // the view is not empty
    void ensureRow(size_t position); // reads on until the position is read
    void readWholeOrder();           // and the current row's position is known

    SortKey keyOf(qint64 rowid);
    RowOrder::KeyReader keyReader();

    // Writes through this table keep the rows in step: the file's stamp the
    // rows reflect follows a write made while it was current.
    const TableFile::Stamp& synced() const { return m_synced; }
    bool inSyncBefore() const;
    void markSynced(bool wasInSync);

private:
    void readFirstRows();
    bool readMore(size_t rows);                 // false once the order is whole
    void saveView(const TableFile::Stamp& now); // m_rows waits in m_savedViews, when current
    bool takeSavedView(const ViewKey& key, const TableFile::Stamp& now);
    std::vector<SavedView>::iterator savedView(const ViewKey& key, const TableFile::Stamp& now); // or end()
    void cutRange(RowOrder& whole, const DateRange& range);
    void scanOrder(const FilterExpression* filter, const std::optional<DateRange>& range);

    const std::shared_ptr<TableFile>& m_file; // the table's, while open
    size_t& m_pos;                            // the cursor's current position
    std::function<void()> m_changed;
    RowOrder m_rows;                            // the rows of the view, in order (the first ones while m_unread)
    mutable std::optional<UnreadRows> m_unread; // the rest of the order, not read yet
    bool m_rowsValid = false;                   // m_rows was read for m_rowsKey
    ViewKey m_rowsKey;                          // what m_rows was read for: its order, its filter
    std::vector<SavedView> m_savedViews;        // orders read lately, oldest first
    mutable qint64 m_fileRows = 0;              // rows of the whole file when the order was read
    TableFile::Stamp m_synced;                  // the file's stamp that m_rows reflects
    int m_writeWatch = 0;                       // while partly read: the listener on the file's writes
    std::vector<RawValue> m_filterValues;       // scratch for filter evaluation
};
