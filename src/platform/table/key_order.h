#pragma once
// The order of a table's rows: key parts, then the row number as the last
// tie-break, so the order is total. No key parts means row-number order,
// which is the order of the auto-increment field, or the order in which rows
// were added when there is none.

#include "platform/table/raw_value.h"

#include <vector>

struct KeyPartSpec {
    int field = -1;      // index in the file's fields
    bool folded = false; // compares the folded text (case and accents ignored)
    bool operator==(const KeyPartSpec&) const = default;
};

struct OrderSpec {
    std::vector<KeyPartSpec> parts;
    bool byRowId() const { return parts.empty(); }
    bool operator==(const OrderSpec&) const = default;
};

// The position of one row in an order: its key parts and its row number.
struct SortKey {
    std::vector<RawValue> parts;
    qint64 rowid = 0;
};

int CompareSortKey(const SortKey& a, const SortKey& b);
