#include "platform/table/table_order_reader.h"

#include "platform/table/idle_work.h"
#include "platform/table/sql_statement.h"

#include <algorithm>
#include <limits>

TableOrderReader::TableOrderReader(const std::shared_ptr<TableFile>& file, size_t& position,
                                   std::function<void()> changed)
    : m_file(file), m_pos(position), m_changed(std::move(changed))
{}

TableOrderReader::~TableOrderReader()
{
    stopReading();
}

// The order of the view is read again only when its index, its filter or
// the file changed since it was last read: the orders read lately wait in
// m_savedViews, and a range of dates on the order's first key is cut out of
// the same order unfiltered, with two searches.
void TableOrderReader::read(const ViewKey& key, const FilterExpression& filter)
{
    const TableFile::Stamp now = m_file->stamp();
    // The order being read is the one asked for again: it reads on.
    if (m_unread && m_rowsValid && key == m_rowsKey && m_synced == now)
        return;
    saveView(now);
    m_rowsKey = key;
    if (takeSavedView(key, now))
        return;
    const bool filtering = !key.filter.isEmpty();
    const OrderSpec& order = key.order;
    const std::optional<DateRange> range = filtering ? filter.dateRange() : std::nullopt;
    const bool rangeOnKey =
        range && !order.byRowId() && order.parts.front().field == range->field && !order.parts.front().folded;
    if (rangeOnKey) {
        if (const auto whole = savedView(ViewKey{order, QString()}, now); whole != m_savedViews.end()) {
            cutRange(whole->rows, *range);
            m_fileRows = whole->fileRows;
            m_synced = now;
            return;
        }
    }
    if (filtering || range)
        scanOrder(filtering ? &filter : nullptr, range);
    else
        readFirstRows();
    m_synced = now;
}

void TableOrderReader::close()
{
    saveView(m_file->stamp());
    stopReading();
    m_rows.reset(true);
    m_rowsValid = false;
}

void TableOrderReader::emptied()
{
    stopReading();
    m_rows.reset(m_rowsKey.order.byRowId());
    m_synced = m_file->stamp();
}

void TableOrderReader::saveView(const TableFile::Stamp& now)
{
    if (m_unread) {
        // Only whole orders wait; the first rows are soon read again.
        stopReading();
        m_rowsValid = false;
        m_rows = RowOrder();
        return;
    }
    if (!m_rowsValid || !(m_synced == now))
        return;
    m_rowsValid = false;
    std::erase_if(m_savedViews, [&](const SavedView& view) { return view.key == m_rowsKey; });
    m_savedViews.push_back({m_file, m_rowsKey, std::move(m_rows), m_synced, m_fileRows});
    if (m_savedViews.size() > kSavedViews)
        m_savedViews.erase(m_savedViews.begin());
    m_rows = RowOrder();
}

std::vector<SavedView>::iterator TableOrderReader::savedView(const ViewKey& key, const TableFile::Stamp& now)
{
    return std::find_if(m_savedViews.begin(), m_savedViews.end(), [&](const SavedView& view) {
        return view.key == key && view.stamp == now && view.file.lock() == m_file;
    });
}

bool TableOrderReader::takeSavedView(const ViewKey& key, const TableFile::Stamp& now)
{
    const auto it = savedView(key, now);
    if (it == m_savedViews.end())
        return false;
    m_rows = std::move(it->rows);
    m_fileRows = it->fileRows;
    m_synced = now;
    m_savedViews.erase(it);
    m_rowsValid = true;
    return true;
}

void TableOrderReader::cutRange(RowOrder& whole, const DateRange& range)
{
    const auto reader = keyReader();
    // An empty date sorts first and is in no range.
    const size_t begin =
        whole.lowerBoundFirst(RawValue(range.from.value_or(std::numeric_limits<qint64>::min())), reader);
    const size_t end = range.to ? whole.lowerBoundFirst(RawValue(*range.to + 1), reader) : whole.size();
    m_rows.assignSlice(whole, begin, std::max(begin, end));
    m_rowsValid = true;
}

void TableOrderReader::scanOrder(const FilterExpression* filter, const std::optional<DateRange>& range)
{
    const OrderSpec& order = m_rowsKey.order;
    const size_t expected = range ? 0 : size_t(std::max<qint64>(m_fileRows, 0));
    stopReading();
    m_rows.reset(order.byRowId());
    m_rows.reserve(expected);
    const std::vector<int> filterFields = filter ? filter->fields() : std::vector<int>();
    // A range of dates is read through the date's index; the filter still
    // decides for each row read.
    SqlStatement scan = m_file->orderedScan(order, filterFields, range);
    const int firstFilterColumn = 1 + int(order.parts.size());
    m_filterValues.resize(filterFields.size());
    qint64 total = 0;
    while (scan.step()) {
        ++total;
        if (filter) {
            for (size_t j = 0; j < filterFields.size(); ++j)
                m_filterValues[j] = m_file->rawColumn(scan, firstFilterColumn + int(j), filterFields[j]);
            if (!filter->matches(m_filterValues))
                continue;
        }
        const qint64 rowid = scan.columnInt(0);
        if (m_rows.sampleDue())
            m_rows.appendSampled(rowid, m_file->rawColumn(scan, 1, order.parts.front().field));
        else
            m_rows.append(rowid);
    }
    m_rows.finishBuild();
    if (!range)
        m_fileRows = total;
    m_rowsValid = true;
}

// ---- the order read in parts

size_t TableOrderReader::size() const
{
    if (!m_unread)
        return m_rows.size();
    if (!m_unread->total) {
        m_unread->total = size_t(std::max<qint64>(m_file->rowCount(), qint64(m_rows.size())));
        m_fileRows = qint64(*m_unread->total);
    }
    return *m_unread->total;
}

std::optional<qint64> TableOrderReader::located() const
{
    return m_unread ? m_unread->locate : std::nullopt;
}

void TableOrderReader::locateLater(qint64 rowid, size_t fallback)
{
    Q_ASSERT(m_unread);
    m_unread->locate = rowid;
    m_unread->fallback = fallback;
}

void TableOrderReader::forgetLocate()
{
    if (m_unread)
        m_unread->locate.reset();
}

qint64 TableOrderReader::currentRowId() const
{
    if (m_unread && m_unread->locate)
        return *m_unread->locate;
    return m_rows.at(m_pos);
}

void TableOrderReader::readFirstRows()
{
    stopReading();
    m_rows.reset(m_rowsKey.order.byRowId());
    m_unread = UnreadRows();
    // A write changes the order: what is not read yet is read before it.
    // Only a partly read order listens, so writes pay nothing otherwise.
    m_writeWatch = m_file->watchWrites([this] { readWholeOrder(); });
    m_rowsValid = true;
    if (!readMore(kFirstRows))
        return;
    IdleWork::Enlist(this, [this] {
        const size_t before = size();
        const bool more = readMore(kSliceRows);
        if (!more && size() != before)
            m_changed(); // another program changed the file meanwhile
        return more;
    });
}

// Reads on from the last row read, through the order's index; the rows come
// as the whole read gives them, since nothing was written through this
// connection meanwhile (writes read the rest first).
bool TableOrderReader::readMore(size_t rows)
{
    if (!m_unread)
        return false;
    const OrderSpec& order = m_rowsKey.order;
    // Room for the whole order is taken once reading goes past the first
    // rows, not before: an order left after its first screenful (another
    // index asked for at once) then never takes and frees a block of its
    // size. Freeing one makes the allocator serve later blocks that large
    // from its heap, which a large file's orders and snapshots fragment.
    if (!m_rows.empty())
        m_rows.reserve(size());
    const SortKey* after = !m_rows.empty() && m_unread->lastKnown ? &m_unread->last : nullptr;
    SqlStatement scan =
        m_file->orderedScanFrom(order, after, qint64(m_rows.size()),
                                qint64(std::min<size_t>(rows, size_t(std::numeric_limits<qint64>::max()))));
    m_unread->lastKnown = false; // until this read's last row is reached
    const size_t wanted = rows;
    size_t read = 0;
    while (read < wanted && scan.step()) {
        ++read;
        const qint64 rowid = scan.columnInt(0);
        if (m_rows.sampleDue())
            m_rows.appendSampled(rowid, m_file->rawColumn(scan, 1, order.parts.front().field));
        else
            m_rows.append(rowid);
        if (read == wanted) {
            m_unread->lastKnown = true;
            m_unread->last.rowid = rowid;
            m_unread->last.parts.clear();
            for (size_t i = 0; i < order.parts.size(); ++i)
                m_unread->last.parts.push_back(m_file->rawColumn(scan, 1 + int(i), order.parts[i].field));
        }
    }
    if (read == wanted)
        return true;
    m_rows.finishBuild();
    m_fileRows = qint64(m_rows.size());
    if (m_unread->locate) {
        const size_t found = m_rows.positionOf(*m_unread->locate);
        m_pos = found != RowOrder::npos ? found : m_rows.empty() ? 0 : std::min(m_unread->fallback, m_rows.size() - 1);
    }
    stopReading();
    return false;
}

void TableOrderReader::ensureRow(size_t position)
{
    while (m_unread && position >= m_rows.size())
        readMore(std::max(kSliceRows, position + 1 - m_rows.size()));
}

void TableOrderReader::readWholeOrder()
{
    while (readMore(std::numeric_limits<size_t>::max() / 2)) {
    }
}

// Reads on until the current row is among the rows read; the last read
// places it (or its fallback) itself.
void TableOrderReader::locateCurrent()
{
    if (!m_unread || !m_unread->locate)
        return;
    const qint64 rowid = *m_unread->locate;
    size_t found = m_rows.positionOf(rowid);
    while (found == RowOrder::npos) {
        const size_t from = m_rows.size();
        if (!readMore(kSliceRows))
            return;
        for (size_t p = from; p < m_rows.size() && found == RowOrder::npos; ++p)
            if (m_rows.at(p) == rowid)
                found = p;
    }
    m_pos = found;
    m_unread->locate.reset();
}

void TableOrderReader::stopReading()
{
    if (!m_unread)
        return;
    m_unread.reset();
    m_file->unwatchWrites(m_writeWatch);
    IdleWork::Withdraw(this);
}

SortKey TableOrderReader::keyOf(qint64 rowid)
{
    return m_file->readSortKey(m_rowsKey.order, rowid);
}

RowOrder::KeyReader TableOrderReader::keyReader()
{
    return [this](qint64 rowid) { return keyOf(rowid); };
}

bool TableOrderReader::inSyncBefore() const
{
    return m_file->writeCount() == m_synced.writes;
}

void TableOrderReader::markSynced(bool wasInSync)
{
    if (wasInSync)
        m_synced.writes = m_file->writeCount();
}
