#pragma once
// The rows of a table's view for a report that builds its pages on a worker
// thread, read as they are asked for instead of copied all at once.
//
// TTable::ReadRows makes one on the user-interface thread: it commits the
// file's pending writes, opens a reader of the file (table_file.h) and
// begins its read transaction, and copies the view's row numbers (8 bytes a
// row). The rows themselves are read through the reader a chunk of
// kChunkRows positions at a time, each chunk in the file's own order and
// stored compactly (copied_rows.h). The last kKeptChunks chunks read are
// kept; one asked for again after it was let go is read again, the same as
// before: the read transaction lasts as long as the rows, and keeps them as
// the file was at the hand-over whatever the user-interface thread writes
// meanwhile (the writes never wait for it). So a book of any size holds a
// few chunks of rows while it is built, shown and printed.
//
// Safe to read from any thread, one reading at a time. A row deleted by
// another program before the hand-over raises EDatabaseError in the thread
// that asked for its chunk.

#include "platform/table/copied_rows.h"

#include <QString>

#include <list>
#include <memory>
#include <mutex>
#include <vector>

class TableFile;

class RowsReader {
public:
    static constexpr int kChunkRows = 4096;
    static constexpr size_t kKeptChunks = 8;

    // `layout`: an empty copy with one column per field of `fields` (their
    // places in the file); `reader` in its read transaction, or nullptr when
    // there are no rows.
    RowsReader(std::shared_ptr<TableFile> reader, std::vector<qint64> rowids, std::vector<int> fields,
               CopiedRows layout);
    ~RowsReader();
    RowsReader(const RowsReader&) = delete;
    RowsReader& operator=(const RowsReader&) = delete;

    int RowCount() const { return int(m_rowids.size()); }
    // The readings of CopiedRows, by position in the view.
    double AsFloat(int row, int column) const;
    QString DisplayText(int row, int column) const;

private:
    struct Chunk {
        size_t number;
        CopiedRows rows;
    };
    // The chunk holding `row`, read when it is not kept; *at gets the row's
    // place in it. With m_reading held.
    const CopiedRows& chunkOf(int row, int* at) const;

    const std::vector<qint64> m_rowids; // the view's row numbers, in its order
    const std::vector<int> m_fields;
    const CopiedRows m_layout;
    mutable std::mutex m_reading; // guards what follows, and the reader
    const std::shared_ptr<TableFile> m_reader;
    mutable std::list<Chunk> m_kept; // most recently used first
};
