/*
 * Serves the cells of a fixed list of row numbers, reading them from the file in chunks when first
 * asked for. AsFloat and DisplayText take the lock and go through chunkOf, which keeps the latest
 * used chunks at the front of a list and drops the one at its end. An empty list of rows keeps no
 * reader.
 */
#include "platform/table/rows_reader.h"

#include "platform/table/table_file.h"

#include <algorithm>

RowsReader::RowsReader(std::shared_ptr<TableFile> reader, std::vector<qint64> rowids, std::vector<int> fields,
                       CopiedRows layout)
    : m_rowids(std::move(rowids)), m_fields(std::move(fields)), m_layout(std::move(layout)),
      m_reader(m_rowids.empty() ? nullptr : std::move(reader))
{
    Q_ASSERT(m_rowids.empty() || m_reader);
}

// The reader ends its transaction and closes here, on whichever thread lets
// the rows go.
RowsReader::~RowsReader() = default;

const CopiedRows& RowsReader::chunkOf(int row, int* at) const
{
    Q_ASSERT(row >= 0 && row < RowCount());
    const size_t number = size_t(row) / kChunkRows;
    *at = row % kChunkRows;
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Chunk& c) { return c.number == number; });
    if (kept != m_kept.end()) {
        m_kept.splice(m_kept.begin(), m_kept, kept);
        return m_kept.front().rows;
    }
    const size_t begin = number * kChunkRows;
    const size_t end = std::min(m_rowids.size(), begin + kChunkRows);
    const std::vector<qint64> rowids(m_rowids.begin() + std::ptrdiff_t(begin), m_rowids.begin() + std::ptrdiff_t(end));
    // Filled apart from the kept chunks: if readRows raises, they stay as they were.
    CopiedRows rows = m_layout;
    m_reader->readRows(rows, rowids, m_fields);
    if (m_kept.size() >= kKeptChunks)
        m_kept.pop_back();
    m_kept.push_front({number, std::move(rows)});
    return m_kept.front().rows;
}

double RowsReader::AsFloat(int row, int column) const
{
    // Held until the value is taken: chunkOf changes m_kept even in a const call, and a later call
    // may drop the chunk its reference points into.
    const std::lock_guard lock(m_reading);
    int at = 0;
    return chunkOf(row, &at).AsFloat(at, column);
}

QString RowsReader::DisplayText(int row, int column) const
{
    const std::lock_guard lock(m_reading);
    int at = 0;
    return chunkOf(row, &at).DisplayText(at, column);
}
