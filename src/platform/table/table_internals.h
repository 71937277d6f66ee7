#pragma once
// What the table component keeps of its own, shared by its files and not by
// its users (they include table.h):
// - table.cpp: the settings, the cursor state machine, the edit buffer, the
//   roll-back restore and the notifications of the data sources;
// - table_order_reader.h: the view's order, read in parts;
// - table_state_check.h: the check of the cursor's state after every
//   operation, in the builds that check.

#include "platform/table/key_order.h"
#include "platform/table/row_order.h"
#include "platform/table/table_file.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

// What a view's order depends on besides the file: the order and the filter
// text (empty when not filtering).
struct ViewKey {
    OrderSpec order;
    QString filter;
    bool operator==(const ViewKey&) const = default;
};

// An order read lately, kept while the file stays as it was.
struct SavedView {
    std::weak_ptr<TableFile> file; // gone when the file was closed meanwhile
    ViewKey key;
    RowOrder rows;
    TableFile::Stamp stamp; // the file as the rows reflect it
    qint64 fileRows = 0;    // rows of the whole file then
};

// The part of an unfiltered order not read yet; the reader's rows hold its
// first rows, in order.
struct UnreadRows {
    std::optional<size_t> total;  // rows of the whole order, once counted
    SortKey last;                 // the key of the last row read
    bool lastKnown = false;       // false after a read that failed midway: go on by counting
    std::optional<qint64> locate; // the current row by number, its position not known yet
    size_t fallback = 0;          // the position taken when that row is gone
};

// The row a table posted last, kept until its batch commits: a failed commit
// gives it back to the user as it was typed.
struct LastPost {
    quint64 batch = 0; // the file's batch that holds it
    qint64 rowid = 0;
    bool wasInsert = false;
    Record record; // the values posted
};
