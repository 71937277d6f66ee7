#pragma once
// The declared structure of a table file: its fields (name, type, size) and
// its named indexes. Every file records its own structure, so that opening a
// table can check the fields its component declares against the file.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class TFieldType {
    ftString,  // text of at most Size characters; the empty text is stored as null
    ftDate,    // a calendar date without time
    ftFloat,   // a double
    ftAutoInc, // a whole number the table gives to each new row, growing, never reused
};

// "String", "Date", "Float", "AutoInc": the names in field-check messages.
QString FieldTypeName(TFieldType type);
// The type of such a name; nothing for a name this program does not know.
std::optional<TFieldType> FieldTypeOfName(const QString& name);

struct FieldDef {
    QString name; // as the file and the program spell it ("Histórico")
    TFieldType type;
    int size = 0; // characters for strings, 0 otherwise
};

struct IndexDef {
    QString name;                 // "MovData"
    QStringList fields;           // key fields in order; the row number breaks ties after them
    bool caseInsensitive = false; // the first key field sorts folded (case and accents ignored)
};

struct TableSchema {
    QList<FieldDef> fields; // in file order; at most one ftAutoInc
    QList<IndexDef> indexes;

    // Index of the named field (case-insensitive, as field names are), or -1.
    int fieldIndex(const QString& name) const;
    // The named index (case-insensitive), or nullptr.
    const IndexDef* index(const QString& name) const;
    // Index of the ftAutoInc field, or -1.
    int autoIncField() const;
};
