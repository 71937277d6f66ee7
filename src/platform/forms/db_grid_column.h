#pragma once
// One column of a data grid: the field it shows, its title and its width.
// A column without a title of its own shows its field's name; one without a
// width of its own is as wide as its field's display width in characters of
// the grid's font (or its title, when that is wider).

#include <QString>

class TField;
class TTable;

class TColumn {
public:
    TColumn(QString fieldName, QString title, int width);

    const QString& FieldName() const { return m_fieldName; }
    // The field on the table, or nullptr (closed table, unknown name).
    TField* Field(const TTable* table) const;
    // The title shown: the column's own, or else the field name.
    QString Title() const;
    // The width in pixels given to the column, -1 for the default.
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }

private:
    QString m_fieldName; // as the design names it
    QString m_title;     // empty: the field name
    int m_width;         // pixels; -1: from the field's display width
};
