/*
 * Answers for a cell by turning its row into a chunk and a place within it. A published chunk is
 * reached through an atomic pointer; otherwise the chunk is loaded under the mutex, kept in its
 * owner slot and then published.
 */
#include "platform/table/view_rows.h"

#include "platform/table/table_file.h"

#include <algorithm>

namespace {

// Rounds up: 4096 rows make one chunk, 4097 make two, 0 none.
size_t chunksFor(size_t rows) {
    return (rows + ViewRows::kChunkRows - 1) / ViewRows::kChunkRows;
}

} // namespace

// Members initialise in declaration order: the count is taken before the row numbers are moved
// away, and both chunk arrays are sized after they arrive.
ViewRows::ViewRows(std::shared_ptr<TableFile> reader, std::vector<qint64> rowids, std::vector<int> fields,
                   TableSnapshot layout)
    : m_count(int(rowids.size())), m_fields(std::move(fields)), m_layout(std::move(layout)),
      m_reader(std::move(reader)), m_rowids(std::move(rowids)), m_owned(chunksFor(m_rowids.size())),
      m_chunks(new std::atomic<const TableSnapshot*>[m_owned.size()]) {
    Q_ASSERT(m_rowids.empty() || m_reader);
    for (size_t c = 0; c < m_owned.size(); ++c)
        m_chunks[c].store(nullptr, std::memory_order_relaxed);
    // With no chunk to load, the release in readChunk would never come.
    if (m_owned.empty())
        m_reader.reset();
}

// The reader, when the build stopped early, ends its transaction and closes
// here, on whichever thread lets the rows go.
ViewRows::~ViewRows() = default;

const TableSnapshot& ViewRows::chunkOf(int row, int* at) const {
    Q_ASSERT(row >= 0 && row < m_count);
    const size_t chunk = size_t(row) / kChunkRows;
    *at = row % kChunkRows;
    // Acquire pairs with the release store in readChunk, so whoever sees the pointer sees the
    // filled rows too.
    if (const TableSnapshot* ready = m_chunks[chunk].load(std::memory_order_acquire))
        return *ready;
    return readChunk(chunk);
}

const TableSnapshot& ViewRows::readChunk(size_t chunk) const {
    const std::lock_guard lock(m_reading);
    if (const TableSnapshot* ready = m_chunks[chunk].load(std::memory_order_relaxed))
        return *ready; // read meanwhile by another thread
    const size_t begin = chunk * kChunkRows;
    const size_t end = std::min(m_rowids.size(), begin + kChunkRows);
    const std::vector<qint64> rowids(m_rowids.begin() + std::ptrdiff_t(begin), m_rowids.begin() + std::ptrdiff_t(end));
    // Filled before it is stored: if the reading raises, nothing is published and a later request
    // tries again.
    auto rows = std::make_unique<TableSnapshot>(m_layout);
    m_reader->readRows(*rows, rowids, m_fields);
    m_owned[chunk] = std::move(rows);
    m_chunks[chunk].store(m_owned[chunk].get(), std::memory_order_release);
    if (++m_chunksRead == m_owned.size()) {
        // Everything is in: the transaction ends, the row numbers go.
        m_reader.reset();
        // Assigning a new vector gives the memory back, where clear() would keep its capacity.
        m_rowids = std::vector<qint64>();
    }
    return *m_owned[chunk];
}

double ViewRows::AsFloat(int row, int column) const {
    int at = 0;
    return chunkOf(row, &at).AsFloat(at, column);
}

QString ViewRows::DisplayText(int row, int column) const {
    int at = 0;
    return chunkOf(row, &at).DisplayText(at, column);
}
