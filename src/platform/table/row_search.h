#pragma once
// A search over every row of a table's file, not only its view: the rows
// whose fields meet every condition (row_condition.h), for a window that
// lists what a user looks for among many rows.
//
// Made on the user-interface thread from an open table: the file's pending
// writes are committed and a reader of the file opened (table_file.h), so
// the search and the rows it found see the file as it then was, whatever is
// written afterwards. Run may then take as long as a pass over the file
// needs on another thread, once; the user-interface thread goes on.

#include "platform/table/row_condition.h"
#include "platform/table/rows_reader.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TableFile;
class TField;
class TTable;

class RowSearch {
public:
    // The rows come out in the order of `orderBy` (a date or whole-number
    // field of the table, empty values first), then of their row numbers,
    // with `fields` to read.
    RowSearch(TTable& table, std::vector<RowCondition> conditions, TField* orderBy, const QList<TField*>& fields);
    ~RowSearch();
    RowSearch(const RowSearch&) = delete;
    RowSearch& operator=(const RowSearch&) = delete;

    // On any thread, once. Raises EDatabaseError for a field a condition
    // names that the file does not have, and what the file raises
    // (EStorageError).
    std::shared_ptr<const RowsReader> Run();

private:
    std::shared_ptr<TableFile> m_reader; // in its read transaction
    std::vector<RowCondition> m_conditions;
    int m_orderBy = -1;
    std::vector<int> m_fields;
    CopiedRows m_layout;
};
