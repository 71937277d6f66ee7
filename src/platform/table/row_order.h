#pragma once
// The rows of an open table in its current order (index and filter
// applied), as a vector of row numbers: 8 bytes a row, built by one indexed
// scan. Moving by position is O(1).
//
// Searching by key reads keys from the file, but few: the first key part of
// every 64th row is kept in memory (a sample), so a search is a binary
// search in memory followed by at most six reads inside one stretch of 64
// rows. Inserting or removing a row makes the samples after it stale; they
// are read again, lazily, by the next search.

#include "platform/table/key_order.h"

#include <QtGlobal>

#include <functional>
#include <vector>

class RowOrder {
public:
    static constexpr size_t kSampleStride = 64;
    static constexpr size_t npos = size_t(-1);
    using KeyReader = std::function<SortKey(qint64 rowid)>; // the key of one row, in this order

    // An empty order. byRowId: rows are sorted by row number alone, so
    // searches need no key reads.
    void reset(bool byRowId);
    void reserve(size_t rows) { m_rows.reserve(rows); }

    // Building, in order: sampleDue() says whether the next row's first key
    // part must come with it.
    bool sampleDue() const { return !m_byRowId && m_rows.size() % kSampleStride == 0; }
    void append(qint64 rowid) { m_rows.push_back(rowid); }
    void appendSampled(qint64 rowid, RawValue firstPart);
    void finishBuild() { m_validSamples = m_samples.size(); }

    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    qint64 at(size_t position) const
    {
        Q_ASSERT(position < m_rows.size());
        return m_rows[position];
    }
    const std::vector<qint64>& rowIds() const { return m_rows; }
    // The position of a row, or npos.
    size_t positionOf(qint64 rowid) const;

    // The first position whose first key part is >= value (size() when none).
    size_t lowerBoundFirst(const RawValue& value, const KeyReader& read);
    // The first position whose whole key is >= key (size() when none).
    size_t lowerBound(const SortKey& key, const KeyReader& read);

    // Becomes the rows [begin, end) of another order of the same kind.
    void assignSlice(const RowOrder& whole, size_t begin, size_t end);

    void insert(size_t position, qint64 rowid);
    void erase(size_t position);

private:
    void ensureSamples(const KeyReader& read);
    void staleFrom(size_t position);
    const RawValue& firstPart(const SortKey& key) const;

    bool m_byRowId = true;           // rows sorted by row number; no samples
    std::vector<qint64> m_rows;      // row numbers by position
    std::vector<RawValue> m_samples; // first key part of rows 0, 64, 128...
    size_t m_validSamples = 0;       // samples before this one are current
};
