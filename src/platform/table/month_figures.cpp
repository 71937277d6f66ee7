/*
 * Builds the figures in one pass over the rows in date-index order. The constructor resolves the
 * index and the fields, then leaves a reader in a read transaction. Run lays out the months,
 * fetches the value that precedes the period and scans the rows dated inside it. One running value
 * moves through the scan and is stamped on a month once a later month's row, or the end, shows it
 * complete.
 */
#include "platform/table/month_figures.h"

#include "platform/table/session.h"
#include "platform/table/table.h"

#include <sqlcipher/sqlite3.h>

namespace {

Money amountAt(const SqlStatement& stmt, int column)
{
    return stmt.columnType(column) == SQLITE_NULL ? Money() : Money::FromFloat(stmt.columnDouble(column));
}

QDate monthOf(const QDate& day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

MonthFigures::MonthFigures(TTable& table, const QString& index, const QList<TField*>& summed, TField* carried)
{
    table.checkActive();
    int keyField = -1;
    m_order = table.orderFor(index, QString(), &keyField);
    Q_ASSERT(!m_order.parts.empty());
    table.emptyCopy(summed, &m_summed);
    std::vector<int> last;
    table.emptyCopy({carried}, &last);
    m_carried = last.front();
    table.m_file->commit();
    m_reader = TableFile::openReader(table.m_file->path(), Session.Passwords());
    m_reader->beginRead();
}

// The reader ends its transaction and closes on whichever thread lets it go.
MonthFigures::~MonthFigures() = default;

Money MonthFigures::lastBefore(const QDate& day)
{
    SqlStatement dated = m_reader->lastInOrder(m_order, {m_carried}, day.toJulianDay());
    if (dated.step())
        return amountAt(dated, 0);
    SqlStatement undated = m_reader->lastInOrder(m_order, {m_carried}, std::nullopt);
    return undated.step() ? amountAt(undated, 0) : Money();
}

std::vector<MonthFigures::Month> MonthFigures::Run(const QDate& from, const QDate& to)
{
    std::vector<Month> months;
    for (QDate m = monthOf(from); m <= to; m = m.addMonths(1))
        months.push_back({m, std::vector<Money>(m_summed.size()), Money()});
    if (months.empty())
        return months;
    // Taken before the day of `from`, not the first of its month: with `from` at 15 March, a row
    // of 10 March is in no sum but sets the value carried in.
    Money carried = lastBefore(from);
    std::vector<int> fields = m_summed;
    fields.push_back(m_carried);
    // The scan gives one leading column, the key parts with the date first, the summed fields,
    // then the carried one.
    const int firstExtra = 1 + int(m_order.parts.size());
    SqlStatement scan = m_reader->orderedScan(
        m_order, fields, DateRange{m_order.parts.front().field, from.toJulianDay(), to.toJulianDay()});
    size_t month = 0;
    const auto closeUpTo = [&](size_t end) {
        for (; month < end; ++month)
            months[month].last = carried;
    };
    while (scan.step()) {
        const QDate day = QDate::fromJulianDay(scan.columnInt(1));
        // From 15 November to a row of 3 February next year: 1 * 12 + 2 - 11 = 3, the fourth
        // month.
        const size_t at = size_t((day.year() - from.year()) * 12 + day.month() - from.month());
        // Must come before `carried` takes this row's value, since the months closed here end
        // before this row.
        closeUpTo(at);
        for (size_t i = 0; i < m_summed.size(); ++i)
            months[at].sums[i] += amountAt(scan, firstExtra + int(i));
        carried = amountAt(scan, firstExtra + int(m_summed.size()));
    }
    closeUpTo(months.size());
    return months;
}
