/*
 * Maps field types to their names and back, and finds a schema's fields and indexes by scanning
 * its lists from the front, so the first match wins.
 */
#include "platform/table/table_schema.h"

QString FieldTypeName(TFieldType type)
{
    switch (type) {
    case TFieldType::ftString:
        return QStringLiteral("String");
    case TFieldType::ftDate:
        return QStringLiteral("Date");
    case TFieldType::ftFloat:
        return QStringLiteral("Float");
    case TFieldType::ftAutoInc:
        return QStringLiteral("AutoInc");
    }
    return QStringLiteral("Unknown");
}

std::optional<TFieldType> FieldTypeOfName(const QString& name)
{
    // A new type has to join this list as well as the switch above, or its name gives nothing. The
    // match is exact: "string" is not "String".
    for (const TFieldType t : {TFieldType::ftString, TFieldType::ftDate, TFieldType::ftFloat, TFieldType::ftAutoInc})
        if (FieldTypeName(t) == name)
            return t;
    return std::nullopt;
}

int TableSchema::fieldIndex(const QString& name) const
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const IndexDef* TableSchema::index(const QString& name) const
{
    // The pointer goes into this list and is good only while the list stays unchanged.
    for (const IndexDef& def : indexes)
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

int TableSchema::autoIncField() const
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (fields[i].type == TFieldType::ftAutoInc)
            return int(i);
    return -1;
}
