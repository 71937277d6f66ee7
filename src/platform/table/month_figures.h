#pragma once
// A table's figures month by month, for a chart of a period: for each month,
// the sums of some amount fields over the rows dated in it, and the value of
// one field on the last row, in the order of a date index, dated up to the
// month's end: for the entries, the balance stored at the month's end.
// Months with no row carry the value of the month before; before the
// period's first row it is the value on the last row before the period
// (undated rows come first in a date index; with no row at all, zero).
//
// Made on the user-interface thread from an open table: its pending writes
// are committed and a reader of the file opened, so the figures are the
// file as it then was. Run on any thread, once per period asked for.
// Amounts are read to the cent, as the tables keep them (money.h).

#include "platform/table/key_order.h"
#include "platform/table/money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TableFile;
class TField;
class TTable;

class MonthFigures {
public:
    struct Month {
        QDate first;             // its first day
        std::vector<Money> sums; // one per summed field
        Money last;              // the carried field's value at its end
    };

    // `index`: a date index of the table (its first key field a date).
    // Raises EDatabaseError for an index the table does not have.
    MonthFigures(TTable& table, const QString& index, const QList<TField*>& summed, TField* carried);
    ~MonthFigures();
    MonthFigures(const MonthFigures&) = delete;
    MonthFigures& operator=(const MonthFigures&) = delete;

    // Every month from the one of `from` to the one of `to`, the rows dated
    // from `from` to `to` (both included) in their sums. Raises what the
    // file raises (EStorageError).
    std::vector<Month> Run(const QDate& from, const QDate& to);

private:
    Money lastBefore(const QDate& day);

    std::shared_ptr<TableFile> m_reader; // in its read transaction
    OrderSpec m_order;
    std::vector<int> m_summed;
    int m_carried = -1;
};
