#pragma once
// The rows of a table's view for a report that builds its pages on a worker
// thread, read as the build asks for them instead of copied all at once.
//
// TTable::ReadView makes one on the user-interface thread: it commits the
// file's pending writes, opens a reader of the file (table_file.h) and
// begins its read transaction, and copies the view's row numbers (8 bytes a
// row). The rows themselves are read later through the reader, a chunk of
// kChunkRows positions at a time, the first time a row of the chunk is asked
// for, each chunk in the file's own order and stored compactly
// (table_snapshot.h) at its exact size. The read transaction keeps every
// chunk as the file was at the hand-over, whatever the user-interface thread
// writes meanwhile, and those writes never wait for it. Once the last chunk
// is in, the reader is closed.
//
// Safe to read from any thread: a chunk already read is read without a
// lock; the first reader of a chunk reads it while the others wait. A row
// deleted by another program before the hand-over raises EDatabaseError in
// the thread that asked for its chunk.

#include "platform/table/table_snapshot.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class TableFile;

class ViewRows {
public:
    static constexpr int kChunkRows = 4096;

    // `layout`: an empty snapshot with one column per field of `fields` (their
    // places in the file); `reader` in its read transaction, or nullptr when
    // there are no rows.
    ViewRows(std::shared_ptr<TableFile> reader, std::vector<qint64> rowids, std::vector<int> fields,
             TableSnapshot layout);
    ~ViewRows();
    ViewRows(const ViewRows&) = delete;
    ViewRows& operator=(const ViewRows&) = delete;

    int RowCount() const { return m_count; }
    // The readings of TableSnapshot, by position in the view.
    double AsFloat(int row, int column) const;
    QString DisplayText(int row, int column) const;

private:
    // The chunk holding `row`, read when it is not yet; *at gets the row's
    // place in it.
    const TableSnapshot& chunkOf(int row, int* at) const;
    const TableSnapshot& readChunk(size_t chunk) const;

    const int m_count;
    const std::vector<int> m_fields;
    const TableSnapshot m_layout;
    mutable std::mutex m_reading;                       // guards what follows, and the reader
    mutable std::shared_ptr<TableFile> m_reader;        // until the last chunk is in
    mutable std::vector<qint64> m_rowids;               // the view's row numbers, until then
    mutable std::vector<std::unique_ptr<const TableSnapshot>> m_owned; // by chunk
    mutable size_t m_chunksRead = 0;
    std::unique_ptr<std::atomic<const TableSnapshot*>[]> m_chunks; // published chunks, by chunk
};
