/*
 * Reads a sum expression by recursive descent: terms() handles the signs between sums, sum() one
 * SUM(...) call, and identifier() a name. They share one position that only moves forward, and the
 * first mismatch throws, so no partial result gets out.
 */
#include "platform/report/sum_expression.h"

namespace {

class Parser {
public:
    explicit Parser(const QString& text) : m_text(text) {}

    std::vector<SumExpression::Term> terms()
    {
        std::vector<SumExpression::Term> result;
        // Only a minus may lead; a leading plus reaches sum() and fails there. For example,
        // -SUM(A) + SUM(T.B) gives (-1, A) and (+1, B).
        int sign = 1;
        if (skipTo('-'))
            sign = -1;
        result.push_back({sign, sum()});
        for (;;) {
            if (skipTo('+'))
                sign = 1;
            else if (skipTo('-'))
                sign = -1;
            else
                break;
            result.push_back({sign, sum()});
        }
        // Whatever follows the last sum, other than blanks, rejects the whole text.
        skipBlanks();
        if (m_pos != m_text.size())
            fail();
        return result;
    }

private:
    QString sum()
    {
        skipBlanks();
        // Near the end of the text mid() returns fewer than three characters, which compare
        // unequal, so short input fails here.
        if (m_text.mid(m_pos, 3).compare(QLatin1String("SUM"), Qt::CaseInsensitive) != 0)
            fail();
        m_pos += 3;
        if (!skipTo('('))
            fail();
        QString field = identifier();
        // The first name is the field unless a dot follows; then it was the qualifier and is
        // overwritten.
        if (skipTo('.'))
            field = identifier();
        if (!skipTo(')'))
            fail();
        return field;
    }

    QString identifier()
    {
        skipBlanks();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        if (m_pos == start)
            fail();
        return m_text.mid(start, m_pos - start);
    }

    // Consumes the character only when it matches, but skips the blanks before it either way, so
    // callers can try one sign after another.
    bool skipTo(char16_t c)
    {
        skipBlanks();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }

    [[noreturn]] void fail() const { throw std::invalid_argument("not a sum expression: " + m_text.toStdString()); }

    // A reference, so the parsed text must outlive the parser; Parse uses it within a single
    // expression.
    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

SumExpression SumExpression::Parse(const QString& text)
{
    SumExpression expression;
    expression.m_terms = Parser(text).terms();
    return expression;
}
