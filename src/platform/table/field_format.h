#pragma once
// How a field's value becomes text: one routine for fields, grids and the
// report snapshot, so the same value reads the same everywhere. It depends
// only on its arguments, so a report build may call it on its own thread.

#include "platform/table/table_schema.h"

#include <QString>
#include <QVariant>

struct FieldFormat {
    TFieldType type = TFieldType::ftString;
    QString displayFormat; // FormatFloat pattern for floats; empty: the general form
    QString editFormat;    // the same for the edit text; empty: the display format
};

// Which of a field's two texts: the one shown, or the one edited.
enum class FieldText { Display, Edit };

// The value as text, in the form asked for. An empty value gives the empty
// text; dates are dd/mm/yyyy.
QString FormatFieldText(const FieldFormat& format, const QVariant& value, FieldText form);
