#pragma once
// A table filter: comparisons of fields with constants, joined by "and" and
// "or", grouped by parentheses, parsed by our own small parser into a
// predicate with bound values. The text never becomes SQL.
//
//   filter     := orTerm
//   orTerm     := andTerm { "or" andTerm }
//   andTerm    := factor { "and" factor }
//   factor     := "(" filter ")" | comparison
//   comparison := field op constant | constant op field
//   op         := "=" | "<>" | "<" | "<=" | ">" | ">="
//   field      := a field name, or one in brackets: [Data]
//   constant   := 'quoted text' (a quote inside written twice) | a plain number (1234.5)
//
// Keywords ignore case and need no blank after a closing quote:
// "Data >= '01/03/2001'and Data <= '31/03/2001'" parses. A constant is
// converted to its field's type when the filter is parsed: dates as
// dd/mm/yyyy, amounts as typed under the system settings.
//
// A row is compared on what its field reads: an empty text as '', an empty
// amount as 0; an empty date satisfies no comparison.

#include "platform/table/raw_value.h"
#include "platform/table/table_schema.h"

#include <QString>

#include <optional>
#include <vector>

// A filter that is only a range of one date field: every comparison is on
// that field, none is "<>", all joined by "and". Bounds are Julian days,
// both included; a missing one is open. from > to is the empty range. An
// empty date is in no range, as the filter's own comparisons say.
struct DateRange {
    int field = -1; // index in the schema
    std::optional<qint64> from;
    std::optional<qint64> to;
};

// A constant for a filter text built from input: the text in quotes with
// its own quotes doubled, so that whatever it holds stays one constant
// ("d'água" gives 'd''água'). A date typed into a masked box reads the same
// either way; a text meant to break out of its quotes ("x' or '1'='1")
// becomes a constant that is not a date, or a text compared as it stands.
QString FilterConstant(const QString& text);

class FilterExpression {
public:
    FilterExpression() = default; // lets every row pass

    // Raises EDatabaseError on a syntax error, an unknown field or a constant
    // that does not convert to its field's type (31/02/2001 for a date).
    static FilterExpression parse(const QString& text, const TableSchema& schema);

    bool isEmpty() const { return m_nodes.empty(); }
    // The fields the filter reads (indexes in the schema), each once; the
    // values handed to matches() follow this order.
    const std::vector<int>& fields() const { return m_fields; }
    bool matches(const std::vector<RawValue>& values) const;
    // The range the filter is, when it is one (see DateRange).
    std::optional<DateRange> dateRange() const;

private:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    struct Node {
        enum class Kind { Compare, And, Or } kind = Kind::Compare;
        int left = -1; // And, Or: operand nodes
        int right = -1;
        int slot = -1;                          // Compare: position of the field in m_fields
        TFieldType type = TFieldType::ftString; // Compare: the field's type
        Op op = Op::Equal;                      // Compare: field op constant
        RawValue constant;                      // Compare: the converted constant
    };
    friend class FilterParser;

    bool evaluate(int node, const std::vector<RawValue>& values) const;
    bool narrow(int node, DateRange& range) const;

    std::vector<Node> m_nodes; // the tree; the root is the last node
    std::vector<int> m_fields; // schema field index per slot
};
