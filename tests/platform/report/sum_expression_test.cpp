// The sum expressions a report prints.

#include "platform/report/sum_expression.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    // Each pair is a sign, 1 or -1, and a field name without its table.
    std::vector<std::pair<int, QString>> terms; // empty: the text is refused
};

class SumExpressionParse : public testing::TestWithParam<ParseCase> {};

// The accepted texts vary letter case, spaces, table prefix and a leading minus; the refused ones
// include an unclosed bracket, another function and two sums with no operator between them.
const ParseCase kParseCases[] = {
    {"SUM(LancamentoTbl.VrEntrada)", {{1, "VrEntrada"}}},
    {"SUM(LancamentoTbl.VrEntrada) - SUM(LancamentoTbl.VrSaida)", {{1, "VrEntrada"}, {-1, "VrSaida"}}},
    {" sum ( VrSaida )+SUM(Tbl.VrEntrada)", {{1, "VrSaida"}, {1, "VrEntrada"}}},
    {"-SUM(VrSaida)", {{-1, "VrSaida"}}},
    {"", {}},
    {"SUM()", {}},
    {"SUM(VrEntrada", {}},
    {"SUM(VrEntrada) * 2", {}},
    {"COUNT(VrEntrada)", {}},
    {"SUM(VrEntrada) SUM(VrSaida)", {}},
};

TEST_P(SumExpressionParse, GivesTheTermsOrRefuses)
{
    const ParseCase& c = GetParam();
    // An empty list stands for a refusal, so a case cannot expect a successful parse with no
    // terms.
    if (c.terms.empty()) {
        EXPECT_THROW(SumExpression::Parse(c.text), std::invalid_argument);
        return;
    }
    std::vector<std::pair<int, QString>> terms;
    // Kept in a variable so that the parsed object outlives the loop over its terms.
    const SumExpression parsed = SumExpression::Parse(c.text);
    for (const SumExpression::Term& term : parsed.Terms())
        terms.emplace_back(term.sign, term.field);
    EXPECT_EQ(terms, c.terms);
}

INSTANTIATE_TEST_SUITE_P(Texts, SumExpressionParse, testing::ValuesIn(kParseCases));

} // namespace
