#pragma once
// An expression: prints a sum over the rows printed so far in the run (see
// SumExpression), in the general number format, kept to the cent. The sums
// start at zero with every run and are not reset after printing.

#include "platform/report/qr_printable.h"
#include "platform/report/sum_expression.h"

class TQRExpr : public TQRCustomLabel {
public:
    using TQRCustomLabel::TQRCustomLabel;

    Kind ElementKind() const override { return Kind::Expr; }

    // Throws std::invalid_argument when the text is not a sum expression.
    void SetExpression(const QString& text);
    const SumExpression& Parsed() const { return m_parsed; }

private:
    SumExpression m_parsed;
};
