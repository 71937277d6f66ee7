/*
 * Compiles a filter text into a small tree and tests rows against it. tokenize() cuts the text
 * into tokens, FilterParser turns them into nodes while checking names and converting constants
 * against the table's schema, and matches() evaluates the tree from its last node. Children are
 * stored before their parent, which is why the last node is the root. When the whole filter is one
 * span of days on a single date field, dateRange() returns that span. Malformed filters raise
 * EDatabaseError during parsing.
 */
#include "platform/table/filter_expression.h"

#include "platform/table/date_text.h"
#include "platform/errors/errors.h"
#include "platform/table/number_text.h"

#include <algorithm>

namespace {

struct Token {
    enum class Kind { End, Name, Text, Number, Operator, Open, Close } kind = Kind::End;
    QString text;     // the name, the constant without quotes, the number, the operator
    qsizetype at = 0; // where it starts, for messages
};

EDatabaseError filterError(const QString& why)
{
    return EDatabaseError(QStringLiteral("Filtro inválido: %1").arg(why));
}

bool isNameChar(QChar c)
{
    // Letters are Unicode ones, so an accented name needs no brackets.
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

std::vector<Token> tokenize(const QString& text)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.at = i;
        if (c == QLatin1Char('\'')) {
            t.kind = Token::Kind::Text;
            ++i;
            for (;;) {
                if (i >= n)
                    throw filterError(QStringLiteral("aspas não fechadas."));
                if (text[i] == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one inside the constant: 'copo d''água' gives
                    // copo d'água.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('\'')) {
                        t.text += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += text[i++];
            }
        } else if (c == QLatin1Char('[')) {
            t.kind = Token::Kind::Name;
            const qsizetype close = text.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0)
                throw filterError(QStringLiteral("colchete não fechado."));
            // Taken as it stands up to the bracket, so a name with blanks can be written as [Data
            // Mov].
            t.text = text.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c.isDigit()) {
            t.kind = Token::Kind::Number;
            // The decimal separator is the point here, and a sign is no part of a number: a minus
            // outside quotes is an unexpected character.
            while (i < n && (text[i].isDigit() || text[i] == QLatin1Char('.')))
                t.text += text[i++];
            if (i < n && isNameChar(text[i]))
                throw filterError(QStringLiteral("número mal escrito em '%1'.").arg(text.mid(t.at)));
        } else if (isNameChar(c)) {
            t.kind = Token::Kind::Name;
            while (i < n && isNameChar(text[i]))
                t.text += text[i++];
        } else if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            t.kind = c == QLatin1Char('(') ? Token::Kind::Open : Token::Kind::Close;
            t.text = c;
            ++i;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.kind = Token::Kind::Operator;
            t.text = c;
            ++i;
            // "<=", ">=" and "<>" become one token. A second "=" after "=" stays in the text and
            // becomes a token of its own, which comparison() then refuses as an operand.
            if (i < n && (text[i] == QLatin1Char('=') || (c == QLatin1Char('<') && text[i] == QLatin1Char('>')))) {
                if (c != QLatin1Char('='))
                    t.text += text[i++];
            }
        } else {
            throw filterError(QStringLiteral("caractere inesperado '%1'.").arg(c));
        }
        tokens.push_back(t);
    }
    // The closing token lets the parser look ahead without testing for the end of the vector.
    tokens.push_back(Token{Token::Kind::End, QString(), n});
    return tokens;
}

bool isKeyword(const Token& t, const char* word)
{
    return t.kind == Token::Kind::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

// Recursive descent over the tokens, building the tree bottom-up.
class FilterParser {
public:
    FilterParser(const QString& text, const TableSchema& schema, FilterExpression& out)
        : m_tokens(tokenize(text)), m_schema(schema), m_out(out)
    {}

    void parse()
    {
        // A blank filter adds no node, and matches() accepts every row when there are none.
        if (m_tokens.front().kind == Token::Kind::End)
            return;
        const int root = orTerm();
        // Leftover tokens, such as the second ")" in "(A = 1))", are refused rather than ignored.
        if (peek().kind != Token::Kind::End)
            throw filterError(QStringLiteral("texto inesperado '%1'.").arg(peek().text));
        // The root must be the last node; it is, as children come first.
        Q_ASSERT(root == int(m_out.m_nodes.size()) - 1);
    }

private:
    using Node = FilterExpression::Node;
    using Op = FilterExpression::Op;

    const Token& peek() const { return m_tokens[m_next]; }
    const Token& take()
    {
        const Token& t = m_tokens[m_next];
        // The end token is never passed, so a cut-off text like "A =" keeps giving End however
        // often it is asked.
        if (t.kind != Token::Kind::End)
            ++m_next;
        return t;
    }

    int add(Node node)
    {
        m_out.m_nodes.push_back(std::move(node));
        return int(m_out.m_nodes.size()) - 1;
    }

    // "or" is read above "and", so A or B and C groups as A or (B and C).
    int orTerm() { return chain("or", Node::Kind::Or, &FilterParser::andTerm); }
    int andTerm() { return chain("and", Node::Kind::And, &FilterParser::factor); }

    // Operands read by `operand`, joined left to right by `keyword`.
    int chain(const char* keyword, Node::Kind kind, int (FilterParser::*operand)())
    {
        int left = (this->*operand)();
        while (isKeyword(peek(), keyword)) {
            take();
            const int right = (this->*operand)();
            // A or B or C gives node 0 for A, 1 for B, 2 for or(0, 1), 3 for C and 4 for or(2, 3).
            // The slot is -1 because a joining node reads no field.
            left = add(Node{kind, left, right, -1, TFieldType::ftString, Op::Equal, {}});
        }
        return left;
    }

    int factor()
    {
        if (peek().kind == Token::Kind::Open) {
            take();
            const int inner = orTerm();
            if (take().kind != Token::Kind::Close)
                throw filterError(QStringLiteral("parêntese não fechado."));
            // Parentheses leave no node of their own; the grouping lives in the shape of the tree.
            return inner;
        }
        return comparison();
    }

    // Flipped means that the constant stood on the left, so the operator is mirrored to put the
    // field first: 10 < X becomes X > 10. "=" and "<>" read the same both ways.
    static Op operatorOf(const QString& text, bool flipped)
    {
        if (text == QLatin1String("="))
            return Op::Equal;
        if (text == QLatin1String("<>"))
            return Op::NotEqual;
        if (text == QLatin1String("<"))
            return flipped ? Op::Greater : Op::Less;
        if (text == QLatin1String("<="))
            return flipped ? Op::GreaterEqual : Op::LessEqual;
        if (text == QLatin1String(">"))
            return flipped ? Op::Less : Op::Greater;
        return flipped ? Op::LessEqual : Op::GreaterEqual;
    }

    static bool isConstant(const Token& t) { return t.kind == Token::Kind::Text || t.kind == Token::Kind::Number; }

    int comparison()
    {
        // All three tokens are taken before any check. Past the end take() repeats End, so a
        // comparison cut short still reaches one of the errors below.
        const Token first = take();
        const Token op = take();
        const Token second = take();
        if (op.kind != Token::Kind::Operator)
            throw filterError(QStringLiteral("esperava um operador de comparação depois de '%1'.").arg(first.text));
        const bool flipped = isConstant(first);
        const Token& name = flipped ? second : first;
        const Token& constant = flipped ? first : second;
        if (name.kind != Token::Kind::Name || isKeyword(name, "and") || isKeyword(name, "or") || !isConstant(constant))
            throw filterError(QStringLiteral("cada comparação deve ligar um campo a uma constante entre aspas."));
        const int field = m_schema.fieldIndex(name.text);
        if (field < 0)
            throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name.text));
        Node node;
        node.type = m_schema.fields[field].type;
        node.op = operatorOf(op.text, flipped);
        node.constant = convert(constant, node.type, m_schema.fields[field].name);
        node.slot = slotOf(field);
        return add(std::move(node));
    }

    // Gives a field's place among the fields the filter uses, adding it at first use: schema
    // fields 5, 2 and 5 get slots 0, 1 and 0. The values passed to matches() have to follow this
    // order, not the schema's.
    int slotOf(int field)
    {
        auto& fields = m_out.m_fields;
        const auto it = std::find(fields.begin(), fields.end(), field);
        if (it != fields.end())
            return int(it - fields.begin());
        fields.push_back(field);
        return int(fields.size()) - 1;
    }

    static RawValue convert(const Token& constant, TFieldType type, const QString& field)
    {
        try {
            switch (type) {
            case TFieldType::ftString:
                return constant.text.toUtf8();
            case TFieldType::ftDate: {
                const QDate date = StrToDate(constant.text);
                // StrToDate takes blank text as a null date, which has no day to compare with, so
                // it is refused here.
                if (!date.isValid())
                    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(constant.text));
                return date.toJulianDay();
            }
            case TFieldType::ftFloat:
            case TFieldType::ftAutoInc: {
                // A bare number is read with a point whatever the system settings are; a quoted
                // one is read as a user would type it.
                const double value = constant.kind == Token::Kind::Number ? StrToFloat(constant.text, QLocale::c())
                                                                          : StrToFloat(constant.text);
                if (type == TFieldType::ftAutoInc) {
                    // 3.0 passes, while 2.5 becomes 2 in the cast, differs and is refused.
                    if (value != qint64(value))
                        throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido").arg(constant.text));
                    return qint64(value);
                }
                return value;
            }
            }
        } catch (const EConvertError& e) {
            // Conversion errors leave as filter errors that name the field, so a caller of parse()
            // meets EDatabaseError for these too.
            throw filterError(QStringLiteral("%1 para o campo '%2'.").arg(e.Message(), field));
        }
        return {};
    }

    std::vector<Token> m_tokens;
    size_t m_next = 0;
    const TableSchema& m_schema;
    FilterExpression& m_out;
};

QString FilterConstant(const QString& text)
{
    QString quoted = text;
    // The reverse of what tokenize() does with doubled quotes, so the constant is read back as the
    // original text.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

FilterExpression FilterExpression::parse(const QString& text, const TableSchema& schema)
{
    FilterExpression expression;
    FilterParser(text, schema, expression).parse();
    return expression;
}

bool FilterExpression::matches(const std::vector<RawValue>& values) const
{
    return m_nodes.empty() || evaluate(int(m_nodes.size()) - 1, values);
}

bool FilterExpression::evaluate(int index, const std::vector<RawValue>& values) const
{
    const Node& node = m_nodes[size_t(index)];
    switch (node.kind) {
    case Node::Kind::And:
        return evaluate(node.left, values) && evaluate(node.right, values);
    case Node::Kind::Or:
        return evaluate(node.left, values) || evaluate(node.right, values);
    case Node::Kind::Compare:
        break;
    }
    // A copy, because a missing value may be replaced below.
    RawValue value = values[size_t(node.slot)];
    if (IsNullRaw(value)) {
        // A row without a date fails any comparison on it, "<>" included. Empty text compares as
        // "" and an empty float as 0, so X = 0 also finds rows where X was never filled in.
        if (node.type == TFieldType::ftDate)
            return false;
        value = node.type == TFieldType::ftString ? RawValue(QByteArray("")) : RawValue(0.0);
    }
    const int c = CompareRaw(value, node.constant);
    switch (node.op) {
    case Op::Equal:
        return c == 0;
    case Op::NotEqual:
        return c != 0;
    case Op::Less:
        return c < 0;
    case Op::LessEqual:
        return c <= 0;
    case Op::Greater:
        return c > 0;
    case Op::GreaterEqual:
        return c >= 0;
    }
    return false;
}

std::optional<DateRange> FilterExpression::dateRange() const
{
    // A second field would add a condition that one range cannot carry, and a blank filter has no
    // field to name.
    if (m_nodes.empty() || m_fields.size() != 1)
        return std::nullopt;
    DateRange range;
    range.field = m_fields.front();
    if (!narrow(int(m_nodes.size()) - 1, range))
        return std::nullopt;
    return range;
}

// Narrows the range by one node; false when the node is no part of a range.
bool FilterExpression::narrow(int index, DateRange& range) const
{
    const Node& node = m_nodes[size_t(index)];
    // Two spans joined by "or" can leave a gap between them, which a single from and to cannot
    // express.
    if (node.kind == Node::Kind::Or)
        return false;
    // A failure on the right can leave the range half narrowed; dateRange() then discards it.
    if (node.kind == Node::Kind::And)
        return narrow(node.left, range) && narrow(node.right, range);
    // "<>" cuts a hole in the middle of a span, so it is no range either.
    if (node.type != TFieldType::ftDate || node.op == Op::NotEqual)
        return false;
    const qint64 day = std::get<qint64>(node.constant);
    // Bounds only tighten: from day 100 on, joined with after day 104, ends with from at 105.
    // Conditions that contradict each other leave from above to, a range that holds no day.
    const auto raiseFrom = [&](qint64 from) { range.from = range.from ? std::max(*range.from, from) : from; };
    const auto lowerTo = [&](qint64 to) { range.to = range.to ? std::min(*range.to, to) : to; };
    switch (node.op) {
    case Op::Equal:
        raiseFrom(day);
        lowerTo(day);
        break;
    case Op::Less:
        // Both ends are inclusive and days are whole numbers, so before day 100 means up to day
        // 99.
        lowerTo(day - 1);
        break;
    case Op::LessEqual:
        lowerTo(day);
        break;
    case Op::Greater:
        raiseFrom(day + 1);
        break;
    case Op::GreaterEqual:
        raiseFrom(day);
        break;
    case Op::NotEqual:
        break;
    }
    return true;
}
