#pragma once
// Field objects: one per field a table component uses, reading and writing
// the table's current row.
//
// A field belongs to its table, which deletes it. Declared fields are made
// by the program before the table opens (`new TFloatField(table, "VrSaldo")`)
// and are checked against the file at Open; a table that declares none gets
// one field per field of the file while it is open.
//
// Reading a field on a closed table gives an empty value. Writing needs the
// table in edit or insert state (EDatabaseError otherwise) and a field that
// is not read-only. Text conversions raise EConvertError on bad text and
// leave the field as it was. While a grid draws a row (TTable::RowScope),
// every field of the table reads that row.

#include "platform/table/field_format.h"
#include "platform/table/money.h"
#include "platform/table/table_schema.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <Qt>

class TTable;

class TField {
public:
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const QString& FieldName() const { return m_fieldName; }
    TFieldType DataType() const { return m_type; }
    int Size() const { return m_size; } // characters for strings, 0 otherwise
    TTable* DataSet() const { return m_table; }

    // Presentation settings, for the data-aware controls.
    int DisplayWidth() const; // in characters: the size for strings, 10 otherwise, unless set
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    const QString& EditMask() const { return m_editMask; } // "!99/99/9999;1;_" for the entry date
    void SetEditMask(const QString& mask) { m_editMask = mask; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    Qt::Alignment Alignment() const; // numbers to the right, the rest to the left

    bool IsNull() const;
    QVariant Value() const; // QString, QDate, double or qint64; invalid when empty
    void Clear();

    // Typed access. An empty number reads 0, an empty text "", an empty
    // date a null QDate. A conversion that makes no sense for the type
    // raises EConvertError.
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value);
    virtual QString AsString() const;
    virtual void SetAsString(const QString& value);
    virtual QDate AsDateTime() const;
    virtual void SetAsDateTime(const QDate& value);
    virtual qint64 AsInteger() const;
    virtual void SetAsInteger(qint64 value);
    // An amount: the number rounded to the cent, written as the double
    // nearest its cents (the files keep amounts as doubles).
    Money AsMoney() const;
    void SetAsMoney(Money value);

    // The edit text (amounts in the edit format) and its write, which
    // converts the text as typed; the empty text empties the field.
    QString Text() const;
    void SetText(const QString& text);
    // The value in its display format.
    QString DisplayText() const;

    // The formats, for texts made away from the field (report snapshots).
    virtual FieldFormat Format() const;

protected:
    TField(TTable* table, const QString& fieldName, TFieldType type, int size);

    const QVariant& value() const;
    void store(const QVariant& value);
    [[noreturn]] void cannotConvert(const QString& asWhat) const;

private:
    friend class TTable;

    TTable* m_table;     // the owner
    QString m_fieldName; // as declared; matched to the file ignoring case
    TFieldType m_type;
    int m_size;
    int m_fileIndex = -1;    // the field's place in the file's rows while open
    int m_displayWidth = -1; // -1: the default for the type
    QString m_editMask;
    bool m_readOnly = false;
};

class TStringField : public TField {
public:
    TStringField(TTable* table, const QString& fieldName, int size);
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    QString AsString() const override;
    void SetAsString(const QString& value) override; // one line, at most Size characters (stored_text.h)
    QDate AsDateTime() const override;
    void SetAsDateTime(const QDate& value) override;
    qint64 AsInteger() const override;
    void SetAsInteger(qint64 value) override;
};

class TDateField : public TField {
public:
    TDateField(TTable* table, const QString& fieldName);
    QString AsString() const override;
    void SetAsString(const QString& value) override; // dd/mm/yyyy; "31/02/2001" raises
    QDate AsDateTime() const override;
    void SetAsDateTime(const QDate& value) override;
};

class TFloatField : public TField {
public:
    TFloatField(TTable* table, const QString& fieldName);
    double AsFloat() const override;
    void SetAsFloat(double value) override;          // rounded to the cent when Currency
    QString AsString() const override;               // the general form, "1234,5"
    void SetAsString(const QString& value) override; // as typed under the system settings
    qint64 AsInteger() const override;
    void SetAsInteger(qint64 value) override;

    void SetDisplayFormat(const QString& format) { m_displayFormat = format; } // "###,###,##0.00"
    void SetEditFormat(const QString& format) { m_editFormat = format; }       // "########0.00"
    // Money: every value written is kept to the cent (half away from zero).
    bool Currency() const { return m_currency; }
    void SetCurrency(bool currency) { m_currency = currency; }

    FieldFormat Format() const override;

private:
    QString m_displayFormat;
    QString m_editFormat;
    bool m_currency = false;
};

class TAutoIncField : public TField {
public:
    TAutoIncField(TTable* table, const QString& fieldName);
    double AsFloat() const override;
    QString AsString() const override;
    void SetAsString(const QString& value) override; // a whole number; "12a" raises
    qint64 AsInteger() const override;
    void SetAsInteger(qint64 value) override;
};
