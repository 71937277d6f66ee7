/*
 * Gives each field type its conversions between the stored QVariant and numbers, texts and dates.
 * Reads go through value() and writes through store(), which hand over to the owning table, so a
 * field keeps no value of its own. Most of TField's typed accessors raise EConvertError, and a
 * subclass overrides those its type supports. An empty field is an invalid QVariant, and the
 * setters turn empty text and null dates into one.
 */
#include "platform/table/field.h"

#include "platform/table/date_text.h"
#include "platform/errors/errors.h"
#include "platform/table/number_text.h"
#include "platform/table/stored_text.h"
#include "platform/table/table.h"

#include <cmath>

// ---- TField

TField::TField(TTable* table, const QString& fieldName, TFieldType type, int size)
    : m_table(table), m_fieldName(fieldName), m_type(type), m_size(size)
{
    Q_ASSERT(table);
    // The derived part is not built yet while this runs, so a virtual call made on the field from
    // adoptField would reach TField's versions.
    table->adoptField(this);
}

TField::~TField() = default;

int TField::DisplayWidth() const
{
    // Zero counts as a width that was set; a negative one falls back to the default for the type.
    if (m_displayWidth >= 0)
        return m_displayWidth;
    return m_type == TFieldType::ftString ? m_size : 10;
}

Qt::Alignment TField::Alignment() const
{
    const bool number = m_type == TFieldType::ftFloat || m_type == TFieldType::ftAutoInc;
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

const QVariant& TField::value() const
{
    return m_table->fieldValue(m_fileIndex);
}

void TField::store(const QVariant& value)
{
    m_table->setFieldValue(this, value);
}

void TField::cannotConvert(const QString& asWhat) const
{
    throw EConvertError(QStringLiteral("O campo '%1' não pode ser usado como %2.").arg(m_fieldName, asWhat));
}

bool TField::IsNull() const
{
    const QVariant& v = value();
    return !v.isValid() || v.isNull();
}

QVariant TField::Value() const
{
    return value();
}

void TField::Clear()
{
    store(QVariant());
}

double TField::AsFloat() const
{
    // Reached when a type has no numeric form: a date field lands here, and the error names the
    // field.
    cannotConvert(QStringLiteral("número"));
}
void TField::SetAsFloat(double)
{
    cannotConvert(QStringLiteral("número"));
}
QString TField::AsString() const
{
    return FormatFieldText(Format(), value(), FieldText::Display);
}
void TField::SetAsString(const QString&)
{
    cannotConvert(QStringLiteral("texto"));
}
QDate TField::AsDateTime() const
{
    cannotConvert(QStringLiteral("data"));
}
void TField::SetAsDateTime(const QDate&)
{
    cannotConvert(QStringLiteral("data"));
}
qint64 TField::AsInteger() const
{
    cannotConvert(QStringLiteral("número inteiro"));
}
void TField::SetAsInteger(qint64)
{
    cannotConvert(QStringLiteral("número inteiro"));
}

Money TField::AsMoney() const
{
    // Goes through the virtual AsFloat, so a text field parses its text and a date field raises.
    return Money::FromFloat(AsFloat());
}

void TField::SetAsMoney(Money value)
{
    SetAsFloat(value.AsFloat());
}

QString TField::Text() const
{
    return FormatFieldText(Format(), value(), FieldText::Edit);
}

void TField::SetText(const QString& text)
{
    SetAsString(text);
}

QString TField::DisplayText() const
{
    return FormatFieldText(Format(), value(), FieldText::Display);
}

FieldFormat TField::Format() const
{
    return FieldFormat{m_type, QString(), QString()};
}

// ---- TStringField

TStringField::TStringField(TTable* table, const QString& fieldName, int size)
    : TField(table, fieldName, TFieldType::ftString, size)
{}

double TStringField::AsFloat() const
{
    const QString text = AsString();
    return text.trimmed().isEmpty() ? 0 : StrToFloat(text);
}

void TStringField::SetAsFloat(double value)
{
    SetAsString(FloatToStr(value));
}

QString TStringField::AsString() const
{
    return value().toString();
}

void TStringField::SetAsString(const QString& value)
{
    const QString stored = StoredText(value, Size());
    // Text that comes out empty is stored as no value, so IsNull() holds for it as for a field
    // never filled.
    store(stored.isEmpty() ? QVariant() : QVariant(stored));
}

QDate TStringField::AsDateTime() const
{
    // Blank text gives a null date, but a leftover mask with its slashes raises.
    return StrToDate(AsString());
}
void TStringField::SetAsDateTime(const QDate& value)
{
    // A null date becomes the empty text here and so empties the field.
    SetAsString(DateToStr(value));
}

qint64 TStringField::AsInteger() const
{
    const QString text = AsString();
    return text.trimmed().isEmpty() ? 0 : StrToInt(text);
}

void TStringField::SetAsInteger(qint64 value)
{
    SetAsString(QString::number(value));
}

// ---- TDateField

TDateField::TDateField(TTable* table, const QString& fieldName) : TField(table, fieldName, TFieldType::ftDate, 0) {}

QString TDateField::AsString() const
{
    return DateToStr(AsDateTime());
}

void TDateField::SetAsString(const QString& value)
{
    SetAsDateTime(StrToDate(value));
}

QDate TDateField::AsDateTime() const
{
    return value().toDate();
}

void TDateField::SetAsDateTime(const QDate& value)
{
    store(value.isValid() ? QVariant(value) : QVariant());
}

// ---- TFloatField

TFloatField::TFloatField(TTable* table, const QString& fieldName) : TField(table, fieldName, TFieldType::ftFloat, 0) {}

double TFloatField::AsFloat() const
{
    const QVariant& v = value();
    return v.isValid() ? v.toDouble() : 0.0;
}

void TFloatField::SetAsFloat(double value)
{
    // Refuses NaN and the infinities before anything is stored, so the field keeps its earlier
    // value.
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("O campo '%1' não aceita um valor que não é um número.").arg(FieldName()));
    // With currency set, 2.678 is stored as 2.68.
    store(m_currency ? Money::FromFloat(value).AsFloat() : value);
}

QString TFloatField::AsString() const
{
    // An empty field reads as "" here although AsFloat gives 0, so the text tells empty from zero.
    return IsNull() ? QString() : FloatToStr(AsFloat());
}

void TFloatField::SetAsString(const QString& value)
{
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    if (!m_currency) {
        store(StrToFloat(value));
        return;
    }
    // The text is parsed straight into Money, so this path does not need the rounding in
    // SetAsFloat.
    store(Money::Parse(value).AsFloat());
}

qint64 TFloatField::AsInteger() const
{
    // llround takes halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(AsFloat());
}

void TFloatField::SetAsInteger(qint64 value)
{
    SetAsFloat(double(value));
}

FieldFormat TFloatField::Format() const
{
    return FieldFormat{TFieldType::ftFloat, m_displayFormat, m_editFormat};
}

// ---- TAutoIncField

TAutoIncField::TAutoIncField(TTable* table, const QString& fieldName)
    : TField(table, fieldName, TFieldType::ftAutoInc, 0)
{}

double TAutoIncField::AsFloat() const
{
    // Reading as a double is offered, but writing one is not: SetAsFloat stays TField's and
    // raises.
    return double(AsInteger());
}

QString TAutoIncField::AsString() const
{
    return IsNull() ? QString() : QString::number(AsInteger());
}

void TAutoIncField::SetAsString(const QString& value)
{
    if (value.trimmed().isEmpty()) {
        Clear();
        return;
    }
    SetAsInteger(StrToInt(value));
}

qint64 TAutoIncField::AsInteger() const
{
    const QVariant& v = value();
    return v.isValid() ? v.toLongLong() : 0;
}

void TAutoIncField::SetAsInteger(qint64 value)
{
    store(value);
}
