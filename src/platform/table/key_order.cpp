/*
 * Compares two row positions by their key parts, then by row number.
 */
#include "platform/table/key_order.h"

int CompareSortKey(const SortKey& a, const SortKey& b)
{
    // Keys of unequal length are compared on the parts both have.
    for (size_t i = 0; i < a.parts.size() && i < b.parts.size(); ++i)
        if (const int c = CompareRaw(a.parts[i], b.parts[i]); c != 0)
            return c;
    return a.rowid < b.rowid ? -1 : (a.rowid > b.rowid ? 1 : 0);
}
