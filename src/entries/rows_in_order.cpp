/*
 * Takes two snapshots, the row numbers in the table's current order and the rows in row-number
 * order, then joins them by looking up each number among the sorted ones. A table already in
 * row-number order needs only one snapshot.
 */
#include "entries/rows_in_order.h"

#include "platform/table/field.h"
#include "platform/table/table.h"

#include <algorithm>
#include <numeric>

namespace {

TField* numberFieldOf(const TTable* table)
{
    for (int i = 0; i < table->FieldCount(); ++i) {
        if (table->Fields(i)->DataType() == TFieldType::ftAutoInc)
            return table->Fields(i);
    }
    return nullptr;
}

} // namespace

RowsInOrder ReadRowsInOrder(TTable* table, const QList<TField*>& fields)
{
    Q_ASSERT(!table->Filtered());
    TField* numberField = numberFieldOf(table);
    Q_ASSERT(numberField);
    // Both are saved because selecting the empty index name below drops the current order;
    // whichever was in use is set again after the read.
    const QString indexName = table->IndexName();
    const QString indexFields = table->IndexFieldNames();
    RowsInOrder result;
    if (indexName.isEmpty() && indexFields.isEmpty()) {
        // Row-number order already.
        result.rows = table->Snapshot(fields);
        result.rowAt.resize(size_t(result.rows.RowCount()));
        // Position and row coincide here, so rowAt is simply 0, 1, 2 and so on.
        std::iota(result.rowAt.begin(), result.rowAt.end(), 0);
        table->First();
        return result;
    }

    // The row numbers in the table's order: a read of the index alone.
    const TableSnapshot numbersInOrder = table->Snapshot({numberField});

    table->SetIndexName(QString());
    QList<TField*> withNumber = fields;
    // The row number goes last, so the caller's fields keep their column positions and the number
    // sits at column fields.size().
    withNumber << numberField;
    result.rows = table->Snapshot(withNumber);
    if (!indexFields.isEmpty())
        table->SetIndexFieldNames(indexFields);
    else
        table->SetIndexName(indexName);
    table->First();

    // Row numbers grow with the file's order: a binary search places each.
    const int numberColumn = int(fields.size());
    std::vector<qint64> numbers(size_t(result.rows.RowCount()));
    for (int r = 0; r < result.rows.RowCount(); ++r)
        numbers[size_t(r)] = qint64(result.rows.AsFloat(r, numberColumn));
    result.rowAt.resize(size_t(numbersInOrder.RowCount()));
    for (int p = 0; p < numbersInOrder.RowCount(); ++p) {
        // With 3, 7, 9 in the file and 9, 3, 7 from the index, rowAt becomes 2, 0, 1.
        const auto found = std::lower_bound(numbers.begin(), numbers.end(), qint64(numbersInOrder.AsFloat(p, 0)));
        Q_ASSERT(found != numbers.end());
        result.rowAt[size_t(p)] = int(found - numbers.begin());
    }
    return result;
}
