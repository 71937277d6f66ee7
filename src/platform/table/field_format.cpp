/*
 * Turns a field value into text by the field's type; floats go through a FormatFloat pattern when
 * the format supplies one.
 */
#include "platform/table/field_format.h"

#include "platform/table/date_text.h"
#include "platform/table/number_text.h"

QString FormatFieldText(const FieldFormat& format, const QVariant& value, FieldText form)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (format.type) {
    case TFieldType::ftString:
        return value.toString();
    case TFieldType::ftDate:
        return DateToStr(value.toDate());
    case TFieldType::ftAutoInc:
        return QString::number(value.toLongLong());
    case TFieldType::ftFloat: {
        const QString& pattern =
            form == FieldText::Edit && !format.editFormat.isEmpty() ? format.editFormat : format.displayFormat;
        return pattern.isEmpty() ? FloatToStr(value.toDouble()) : FormatFloat(pattern, value.toDouble());
    }
    }
    return {};
}
