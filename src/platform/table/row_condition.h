#pragma once
// One condition of a search over a table file's rows (row_search.h). A row
// meets a condition when one of its fields does; a search keeps the rows
// that meet all of its conditions. The values travel as bound parameters:
// a searched text is data, whatever it holds.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

struct RowCondition {
    enum class Kind {
        Contains, // a text field holds the text anywhere, case and accents ignored (as the folded indexes sort)
        Between,  // a date (Julian days) or an amount (cents) lies between the bounds, both included
    };
    Kind kind = Kind::Contains;
    QStringList fields; // by name
    QString text;       // Contains
    // Between: a missing bound is open. An empty date, and an empty or zero
    // amount, meets no range: an entry's amounts are the ones it has.
    std::optional<qint64> low;
    std::optional<qint64> high;
};
