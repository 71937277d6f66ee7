/*
 * Builds a TableSchema from the rows of lc_fields and lc_indexes, reading both by their position
 * column so that the lists keep the recorded order.
 */
#include "platform/table/stored_schema.h"

#include "platform/errors/errors.h"
#include "platform/table/sql_statement.h"

TableSchema ReadStoredSchema(sqlite3* db)
{
    TableSchema schema;
    SqlStatement fields(db, "SELECT name, type, size FROM lc_fields ORDER BY position");
    while (fields.step()) {
        const std::optional<TFieldType> type = FieldTypeOfName(QString::fromUtf8(fields.columnText(1)));
        if (!type)
            throw EDatabaseError(QString());
        schema.fields.append({QString::fromUtf8(fields.columnText(0)), *type, int(fields.columnInt(2))});
    }
    SqlStatement indexes(db, "SELECT name, fields, case_insensitive FROM lc_indexes ORDER BY position");
    while (indexes.step()) {
        // An index keeps its field names in one text parted by tabs: "Data", a tab and "Conta"
        // become two names.
        schema.indexes.append({QString::fromUtf8(indexes.columnText(0)),
                               QString::fromUtf8(indexes.columnText(1)).split(QLatin1Char('\t')),
                               indexes.columnInt(2) != 0});
    }
    return schema;
}
