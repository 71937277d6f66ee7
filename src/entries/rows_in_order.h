#pragma once
// A full pass over a large table in the order of one of its indexes, read
// fast. Reading whole rows along an index that is not the file's own order
// reads the file's pages at random, most of them many times over (about 8 s
// for the entries in date order at 1,000,000 entries). Read in the file's own
// order (row-number order) the same rows are one sequential read (0.5 s), and
// the index gives the row numbers in its order without touching the rows
// (0.15 s). So the rows are read the second way and placed by the first.

#include "platform/table/table_snapshot.h"

#include <QList>

#include <vector>

class TField;
class TTable;

struct RowsInOrder {
    TableSnapshot rows;     // the fields asked for, in row-number order
    std::vector<int> rowAt; // rowAt[position in the table's order] = row of `rows`
};

// Reads `fields` of every row of the open, unfiltered table, which declares
// its auto-increment field (the row number, whose order is the file's own).
// The table's order is switched to row-number order for the read and back,
// and the cursor is left on the first row.
RowsInOrder ReadRowsInOrder(TTable* table, const QList<TField*>& fields);
