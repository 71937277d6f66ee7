/*
 * Keeps row numbers in display order and finds positions in it by row number or by key. While the
 * order is built, the first key part of each 64th row is stored as a sample; a search narrows the
 * range with the samples, then reads keys through the caller's KeyReader. Edits only lower the
 * count of valid samples, and the next keyed search refills them through ensureSamples. An order
 * sorted by row number skips all this and searches m_rows directly.
 */
#include "platform/table/row_order.h"

#include <algorithm>
#include <limits>

namespace {

const RawValue kNull;

qint64 rowidOf(const RawValue& value)
{
    switch (value.index()) {
    case 1:
        return std::get<qint64>(value);
    case 2:
        return qint64(std::get<double>(value));
    default:
        return std::numeric_limits<qint64>::min();
    }
}

} // namespace

void RowOrder::reset(bool byRowId)
{
    m_byRowId = byRowId;
    m_rows.clear();
    m_samples.clear();
    m_validSamples = 0;
}

void RowOrder::appendSampled(qint64 rowid, RawValue firstPart)
{
    // Sample k must belong to row 64k: with 128 rows present, exactly two samples exist and this
    // call adds the third.
    Q_ASSERT(sampleDue() && m_samples.size() == m_rows.size() / kSampleStride);
    m_samples.push_back(std::move(firstPart));
    m_rows.push_back(rowid);
}

size_t RowOrder::positionOf(qint64 rowid) const
{
    // Only this order has ascending row numbers, so only here does a binary search work; other
    // orders need a linear scan.
    if (m_byRowId) {
        const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), rowid);
        return it != m_rows.end() && *it == rowid ? size_t(it - m_rows.begin()) : npos;
    }
    const auto it = std::find(m_rows.begin(), m_rows.end(), rowid);
    return it != m_rows.end() ? size_t(it - m_rows.begin()) : npos;
}

const RawValue& RowOrder::firstPart(const SortKey& key) const
{
    // The result refers into `key` or to kNull. With a temporary key from a read it must be used
    // or copied within the same expression, as the callers here do.
    return key.parts.empty() ? kNull : key.parts.front();
}

void RowOrder::ensureSamples(const KeyReader& read)
{
    // Rounds up: 130 rows need (130 + 63) / 64 = 3 samples, for rows 0, 64 and 128.
    const size_t wanted = (m_rows.size() + kSampleStride - 1) / kSampleStride;
    m_samples.resize(wanted);
    for (size_t b = m_validSamples; b < wanted; ++b)
        m_samples[b] = firstPart(read(m_rows[b * kSampleStride]));
    // Set only after the loop, so if a read throws, the samples not yet confirmed are read again
    // next time.
    m_validSamples = wanted;
}

size_t RowOrder::lowerBoundFirst(const RawValue& value, const KeyReader& read)
{
    if (m_byRowId) {
        if (IsNullRaw(value))
            return 0;
        return size_t(std::lower_bound(m_rows.begin(), m_rows.end(), rowidOf(value)) - m_rows.begin());
    }
    if (m_rows.empty())
        return 0;
    ensureSamples(read);
    // The first sample not less than the value; the answer lies after the
    // sample before it and no later than this one.
    const auto sample = std::lower_bound(m_samples.begin(), m_samples.end(), value,
                                         [](const RawValue& s, const RawValue& v) { return CompareRaw(s, v) < 0; });
    const size_t b = size_t(sample - m_samples.begin());
    // Row 0 is already not less than the value.
    if (b == 0)
        return 0;
    // With 150 rows and b = 2, row 64 is below the value and row 128 is not, so the answer lies in
    // 65 to 128. With b = 3 no sample reaches the value, and the range is 129 to 150, where 150
    // means no such row.
    size_t lo = (b - 1) * kSampleStride + 1;
    size_t hi = b < m_samples.size() ? b * kSampleStride : m_rows.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (CompareRaw(firstPart(read(m_rows[mid])), value) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

size_t RowOrder::lowerBound(const SortKey& key, const KeyReader& read)
{
    if (m_byRowId)
        return size_t(std::lower_bound(m_rows.begin(), m_rows.end(), key.rowid) - m_rows.begin());
    if (m_rows.empty())
        return 0;
    ensureSamples(read);
    const RawValue& first = firstPart(key);
    // Samples below the key's first part bound the answer from below,
    // samples above it from above; equal ones leave a stretch to search.
    const auto below = std::lower_bound(m_samples.begin(), m_samples.end(), first,
                                        [](const RawValue& s, const RawValue& v) { return CompareRaw(s, v) < 0; });
    const auto above = std::upper_bound(m_samples.begin(), m_samples.end(), first,
                                        [](const RawValue& v, const RawValue& s) { return CompareRaw(v, s) < 0; });
    // With samples 3, 5, 5, 8 and a first part of 5, `below` is sample 1 and `above` sample 3, so
    // the search covers positions 1 to 192. Many rows sharing a first part widen this range, and
    // whole keys must then be compared.
    size_t lo = below == m_samples.begin() ? 0 : size_t(below - m_samples.begin() - 1) * kSampleStride + 1;
    size_t hi = above == m_samples.end() ? m_rows.size() : size_t(above - m_samples.begin()) * kSampleStride;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (CompareSortKey(read(m_rows[mid]), key) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void RowOrder::assignSlice(const RowOrder& whole, size_t begin, size_t end)
{
    Q_ASSERT(begin <= end && end <= whole.m_rows.size());
    m_byRowId = whole.m_byRowId;
    m_rows.assign(whole.m_rows.begin() + std::ptrdiff_t(begin), whole.m_rows.begin() + std::ptrdiff_t(end));
    m_samples.clear();
    m_validSamples = 0;
    // Samples stay valid when the slice starts on a sampled row.
    if (begin % kSampleStride == 0) {
        const size_t first = begin / kSampleStride;
        // A slice of rows 128 to 299 has begin 128 and end 300, so it takes samples 2 to 4, for
        // rows 128, 192 and 256; they become its rows 0, 64 and 128. Samples already stale in the
        // whole order are left out.
        const size_t last = std::min(whole.m_validSamples, (end + kSampleStride - 1) / kSampleStride);
        if (first < last)
            m_samples.assign(whole.m_samples.begin() + std::ptrdiff_t(first),
                             whole.m_samples.begin() + std::ptrdiff_t(last));
        m_validSamples = m_samples.size();
    }
}

void RowOrder::staleFrom(size_t position)
{
    // Samples of rows before the position survive: a change at 64 keeps only sample 0, one at 65
    // keeps samples 0 and 1. The minimum preserves staleness left by earlier edits.
    m_validSamples = std::min(m_validSamples, (position + kSampleStride - 1) / kSampleStride);
}

// The order is not checked here; the caller must pass the position where the row belongs, or later
// binary searches go astray.
void RowOrder::insert(size_t position, qint64 rowid)
{
    Q_ASSERT(position <= m_rows.size());
    m_rows.insert(m_rows.begin() + std::ptrdiff_t(position), rowid);
    staleFrom(position);
}

void RowOrder::erase(size_t position)
{
    Q_ASSERT(position < m_rows.size());
    m_rows.erase(m_rows.begin() + std::ptrdiff_t(position));
    staleFrom(position);
}
