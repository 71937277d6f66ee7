#pragma once
// The expressions a report prints: sums of number fields over the rows
// printed in a run, added or subtracted,
//     SUM(LancamentoTbl.VrEntrada) - SUM(LancamentoTbl.VrSaida)
// The data-set qualifier before the dot is optional and not checked: a report
// has one data set. SUM is case-insensitive; blanks are free.

#include <QString>

#include <stdexcept>
#include <vector>

class SumExpression {
public:
    struct Term {
        int sign;      // +1 or -1
        QString field; // the summed field
    };

    // Throws std::invalid_argument on any other text.
    static SumExpression Parse(const QString& text);

    const std::vector<Term>& Terms() const { return m_terms; }

private:
    std::vector<Term> m_terms;
};
