/*
 * Builds the error that carries a CSV's unrecognised header, and shortens file text for messages.
 */
#include "statements/statement_error.h"

UnknownCsvLayout::UnknownCsvLayout(const QString& message, QStringList header, QStringList firstRow)
    : StatementError(message), m_header(std::move(header)), m_firstRow(std::move(firstRow))
{}

QString QuotedText(const QString& text)
{
    // A text of 41 characters shows 40 and three dots; one of 40 is whole.
    constexpr qsizetype kShown = 40;
    return u'"' + (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) + u'"';
}
