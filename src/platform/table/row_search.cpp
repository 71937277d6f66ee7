#include "platform/table/row_search.h"

#include "platform/table/session.h"
#include "platform/table/table.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <limits>

RowSearch::RowSearch(TTable& table, std::vector<RowCondition> conditions, TField* orderBy, const QList<TField*>& fields)
    : m_conditions(std::move(conditions))
{
    table.checkActive();
    std::vector<int> order;
    table.emptyCopy({orderBy}, &order);
    m_orderBy = order.front();
    m_layout = table.emptyCopy(fields, &m_fields);
    // What this connection wrote is committed first, so that the search
    // sees what the user sees.
    table.m_file->commit();
    m_reader = TableFile::openReader(table.m_file->path(), Session.Passwords());
    m_reader->beginRead();
}

// The reader ends its transaction and closes on whichever thread lets it go.
RowSearch::~RowSearch() = default;

std::shared_ptr<const RowsReader> RowSearch::Run()
{
    struct Found {
        qint64 key; // the order field's stored value; empty values first
        qint64 rowid;
        auto operator<=>(const Found&) const = default;
    };
    std::vector<Found> found;
    SqlStatement scan = m_reader->searchScan(m_conditions, m_orderBy);
    while (scan.step()) {
        const qint64 key = scan.columnType(1) == SQLITE_NULL ? std::numeric_limits<qint64>::min() : scan.columnInt(1);
        found.push_back({key, scan.columnInt(0)});
    }
    std::sort(found.begin(), found.end());
    std::vector<qint64> rowids;
    rowids.reserve(found.size());
    for (const Found& f : found)
        rowids.push_back(f.rowid);
    return std::make_shared<const RowsReader>(m_reader, std::move(rowids), m_fields, m_layout);
}
