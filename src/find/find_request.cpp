/*
 * Turns the find window's six texts into one list of search conditions. The range texts go through
 * cents or julianDay, which give no value for a blank box, and between joins the two ends into one
 * condition. A text that does not read, a reversed range or an empty request raises EConvertError,
 * so the caller gets a list with something in it or a sentence to show.
 */
#include "find/find_request.h"

#include "platform/errors/errors.h"
#include "platform/table/date_text.h"
#include "platform/table/money.h"

#include <optional>

namespace {

std::optional<qint64> cents(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    try {
        // Whole cents make the comparisons below exact.
        return Money::Parse(text.trimmed()).Cents();
    } catch (const EConvertError&) {
        throw EConvertError(QStringLiteral("\"%1\" não é um valor.").arg(text.trimmed()));
    }
}

std::optional<qint64> julianDay(const QString& text)
{
    // An untouched date box still holds its slashes, so a test for an empty trimmed text would
    // miss it.
    if (IsBlankDateText(text))
        return std::nullopt;
    try {
        return StrToDate(text).toJulianDay();
    } catch (const EConvertError&) {
        throw EConvertError(QStringLiteral("\"%1\" não é uma data válida.").arg(text.trimmed()));
    }
}

RowCondition contains(const QString& field, const QString& text)
{
    RowCondition c;
    c.kind = RowCondition::Kind::Contains;
    c.fields = QStringList{field};
    c.text = text;
    return c;
}

RowCondition between(const QStringList& fields, std::optional<qint64> low, std::optional<qint64> high)
{
    RowCondition c;
    c.kind = RowCondition::Kind::Between;
    c.fields = fields;
    c.low = low;
    c.high = high;
    return c;
}

} // namespace

std::vector<RowCondition> FindConditions(const FindTexts& texts)
{
    std::vector<RowCondition> conditions;
    if (!texts.history.trimmed().isEmpty())
        conditions.push_back(contains(QStringLiteral("Historico"), texts.history.trimmed()));
    if (!texts.document.trimmed().isEmpty())
        conditions.push_back(contains(QStringLiteral("Docto"), texts.document.trimmed()));

    const std::optional<qint64> amountFrom = cents(texts.amountFrom);
    std::optional<qint64> amountTo = cents(texts.amountTo);
    // "100,00" alone becomes the range 10000 to 10000. The copy also guarantees that the next test
    // can read both ends.
    if (amountFrom && !amountTo)
        amountTo = amountFrom; // one amount: exactly that one
    if (amountFrom && *amountFrom > *amountTo)
        throw EConvertError(QStringLiteral("O primeiro valor é maior que o segundo."));
    if (amountFrom || amountTo)
        conditions.push_back(between({QStringLiteral("VrEntrada"), QStringLiteral("VrSaida")}, amountFrom, amountTo));

    // A first date alone is not copied to the other end, as an amount is: the period stays open.
    const std::optional<qint64> dateFrom = julianDay(texts.dateFrom);
    const std::optional<qint64> dateTo = julianDay(texts.dateTo);
    if (dateFrom && dateTo && *dateFrom > *dateTo)
        throw EConvertError(QStringLiteral("A data inicial é posterior à final."));
    if (dateFrom || dateTo)
        conditions.push_back(between({QStringLiteral("Data")}, dateFrom, dateTo));

    if (conditions.empty())
        throw EConvertError(
            QStringLiteral("Informe o que procurar: um texto do histórico, um documento, um valor ou um período."));
    return conditions;
}
