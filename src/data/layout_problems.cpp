/*
 * Compares a table's schema with the one expected and returns a sentence for each difference,
 * fields before indexes; an empty list means the table fits. The comparison runs one way: fields
 * or indexes that only the found table has are not reported.
 */
#include "data/layout_problems.h"

namespace {

// A field type as the user reads it; the stored names are the engine's own.
QString typeWords(TFieldType type)
{
    // Types outside these four fall through to the empty string below.
    switch (type) {
    case TFieldType::ftString:
        return QStringLiteral("texto");
    case TFieldType::ftDate:
        return QStringLiteral("data");
    case TFieldType::ftFloat:
        return QStringLiteral("número");
    case TFieldType::ftAutoInc:
        return QStringLiteral("autoincremento");
    }
    return QString();
}

// Fields are matched by name, so their order does not matter. Each yields at most one problem:
// size is compared only for text of the right type, so 30 found where 40 is expected gives "tem
// tamanho 30, devia ter 40".
QStringList fieldProblems(const TableSchema& expected, const TableSchema& found)
{
    QStringList problems;
    for (const FieldDef& field : expected.fields) {
        const int at = found.fieldIndex(field.name);
        if (at < 0) {
            problems << QStringLiteral("falta o campo '%1'").arg(field.name);
            continue;
        }
        const FieldDef& actual = found.fields[at];
        if (actual.type != field.type)
            problems << QStringLiteral("o campo '%1' é do tipo %2, devia ser %3")
                            .arg(field.name, typeWords(actual.type), typeWords(field.type));
        else if (field.type == TFieldType::ftString && actual.size != field.size)
            problems << QStringLiteral("o campo '%1' tem tamanho %2, devia ter %3")
                            .arg(field.name)
                            .arg(actual.size)
                            .arg(field.size);
    }
    return problems;
}

// Joining the field names compares their number and order at once, ignoring case: "Data,Conta"
// matches "DATA,CONTA" but not "Conta,Data". A difference in caseInsensitive alone gives the same
// sentence.
QStringList indexProblems(const TableSchema& expected, const TableSchema& found)
{
    QStringList problems;
    for (const IndexDef& index : expected.indexes) {
        const IndexDef* actual = found.index(index.name);
        if (!actual)
            problems << QStringLiteral("falta o índice '%1'").arg(index.name);
        else if (actual->fields.join(QLatin1Char(',')).compare(index.fields.join(QLatin1Char(',')), Qt::CaseInsensitive)
                     != 0
                 || actual->caseInsensitive != index.caseInsensitive)
            problems << QStringLiteral("o índice '%1' não ordena por %2")
                            .arg(index.name, index.fields.join(QStringLiteral(", ")));
    }
    return problems;
}

} // namespace

QStringList LayoutProblems(const TableSchema& expected, const TableSchema& found)
{
    return fieldProblems(expected, found) + indexProblems(expected, found);
}
