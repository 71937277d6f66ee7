/*
 * Parses a sum when it is set; a throwing parse keeps the old one.
 */
#include "platform/report/qr_expr.h"

void TQRExpr::SetExpression(const QString& text)
{
    m_parsed = SumExpression::Parse(text);
}
