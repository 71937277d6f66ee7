/*
 * Builds Paradox tables for the tests by driving pxlib. writeParadoxFile turns the field list into
 * pxlib's own, creates the file, sets password and key, then fills one record buffer per row
 * through put() and appends it. Field sizes determine both the record length and the offset of
 * each value, so they must agree with the bytes put() writes. The functions at the end supply
 * ready field lists.
 */
#include "paradox_writer.h"

#include <QFile>
#include <cstring>
#include <stdexcept>

extern "C" {
#include <paradox.h>
}

namespace {

// Types without a case here are refused with an exception before a file is created, since the
// field list is built first.
char typeCode(ParadoxType type)
{
    switch (type) {
    case ParadoxType::Alpha:
        return pxfAlpha;
    case ParadoxType::Date:
        return pxfDate;
    case ParadoxType::Short:
        return pxfShort;
    case ParadoxType::Long:
        return pxfLong;
    case ParadoxType::Currency:
        return pxfCurrency;
    case ParadoxType::Number:
        return pxfNumber;
    case ParadoxType::Logical:
        return pxfLogical;
    case ParadoxType::Time:
        return pxfTime;
    case ParadoxType::AutoInc:
        return pxfAutoInc;
    default:
        throw std::invalid_argument("writer: type not supported");
    }
}

// Day 1 is 1 January of year 1, Julian day 1721426. For example, 2001-01-02 is Julian day 2451912
// and is stored as 730487.
constexpr long kJulianDayOfDayZero = 1721425;

// Writes one value at data, the start of its field in the record. The variant must hold the kind
// the field type expects, or std::get throws std::bad_variant_access.
void put(pxdoc_t* px, char* data, const WriterField& field, const WriterValue& value)
{
    if (std::holds_alternative<std::monostate>(value))
        return; // the record buffer starts zeroed: an empty value is all zero bytes
    switch (field.type) {
    case ParadoxType::Alpha: {
        // The copy gives pxlib the writable char pointer it asks for without touching the caller's
        // row.
        QByteArray text = std::get<QByteArray>(value);
        PX_put_data_alpha(px, data, field.size, text.data());
        return;
    }
    case ParadoxType::Short:
        PX_put_data_short(px, data, 2, static_cast<short>(std::get<qint64>(value)));
        return;
    case ParadoxType::Long:
    case ParadoxType::AutoInc:
        PX_put_data_long(px, data, 4, static_cast<int>(std::get<qint64>(value)));
        return;
    case ParadoxType::Date: // a QDate, or a raw day count for a damaged value
        PX_put_data_long(px, data, 4,
                         std::holds_alternative<qint64>(value)
                             ? static_cast<int>(std::get<qint64>(value))
                             : static_cast<int>(std::get<QDate>(value).toJulianDay() - kJulianDayOfDayZero));
        return;
    case ParadoxType::Time:
        // Times are stored as milliseconds since midnight: 10:00 becomes 36000000.
        PX_put_data_long(px, data, 4, std::get<QTime>(value).msecsSinceStartOfDay());
        return;
    case ParadoxType::Number: // a double, or 8 raw bytes for a damaged value
    case ParadoxType::Currency:
        // Raw bytes go in unconverted, so a test can store a pattern that no double would produce.
        // The array must hold at least 8 bytes, as that many are copied.
        if (const auto* raw = std::get_if<QByteArray>(&value))
            std::memcpy(data, raw->constData(), 8);
        else
            PX_put_data_double(px, data, 8, std::get<double>(value));
        return;
    default:
        throw std::invalid_argument("writer: type not supported");
    }
}

WriterField alpha(const char* name, int size)
{
    return {name, ParadoxType::Alpha, size};
}
// The size must be the width put() writes for the type: 2 for Short, 4 for Long, AutoInc, Date and
// Time, 8 for Number and Currency. A smaller one would let a value run into the next field.
WriterField fixed(const char* name, ParadoxType type, int size)
{
    return {name, type, size};
}

} // namespace

void writeParadoxFile(const QString& path, const QList<WriterField>& fields, const QList<WriterRow>& rows,
                      const WriterOptions& options)
{
    QFile::remove(path);
    pxdoc_t* px = PX_new();
    // The document frees the field list and names: allocate them with its allocator.
    auto* list = static_cast<pxfield_t*>(px->malloc(px, sizeof(pxfield_t) * fields.size(), "fields"));
    int recordSize = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        list[i].px_fname = static_cast<char*>(px->malloc(px, fields[i].name.size() + 1, "name"));
        // The extra byte copies the terminating zero that QByteArray keeps after its data.
        std::memcpy(list[i].px_fname, fields[i].name.constData(), fields[i].name.size() + 1);
        list[i].px_ftype = typeCode(fields[i].type);
        list[i].px_flen = fields[i].size;
        list[i].px_fdc = 0;
        recordSize += fields[i].size;
    }
    if (PX_create_file(px, list, static_cast<int>(fields.size()), QFile::encodeName(path).constData(),
                       options.primaryKeyFields > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB)
        < 0)
        throw std::runtime_error("writer: cannot create " + path.toStdString());
    // Set once the file exists but before the first record, so that no record is written ahead of
    // the password.
    if (!options.password.isEmpty())
        PX_set_parameter(px, "password", options.password.constData());
    if (options.primaryKeyFields > 0)
        PX_set_value(px, "numprimkeys", static_cast<float>(options.primaryKeyFields));

    QByteArray record(recordSize, '\0');
    for (const WriterRow& row : rows) {
        // put() leaves the buffer alone for an empty value, so without this the previous row's
        // value would show through.
        record.fill('\0');
        int offset = 0;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // A row may be shorter than the field list; the fields left over are written empty.
            put(px, record.data() + offset, fields[i], i < row.size() ? row[i] : WriterValue());
            offset += fields[i].size;
        }
        if (PX_put_record(px, record.data()) < 0)
            throw std::runtime_error("writer: cannot write a record");
    }
    // The file is closed before the document that holds it is freed.
    PX_close(px);
    PX_delete(px);
}

QList<WriterField> companyFields()
{
    return {alpha("Nome", 40), alpha("Endereco", 40),   alpha("Bairro", 20), alpha("Cidade", 20),
            alpha("UF", 2),    alpha("Registrojc", 15), alpha("CGC", 19),    alpha("IEst", 20)};
}

QList<WriterField> entriesFields()
{
    // The record takes 4 + 4 + 80 + 8 + 3 * 8 = 120 bytes. The reader tests count on this sum and
    // on the field order.
    return {fixed("Nlancto", ParadoxType::AutoInc, 4),
            fixed("Data", ParadoxType::Date, 4),
            alpha("Historico", 80),
            alpha("Docto", 8),
            fixed("VrEntrada", ParadoxType::Number, 8),
            fixed("VrSaida", ParadoxType::Number, 8),
            fixed("VrSaldo", ParadoxType::Number, 8)};
}

QList<WriterField> totalsFields()
{
    return {fixed("NLanc", ParadoxType::Number, 8),
            fixed("Data", ParadoxType::Date, 4),
            alpha("Hist\xF3rico", 80),
            alpha("Documento", 8),
            fixed("VrEntrada", ParadoxType::Number, 8),
            fixed("VrSaida", ParadoxType::Number, 8),
            fixed("VrSaldo", ParadoxType::Number, 8)};
}

QList<WriterField> passwordFields()
{
    return {alpha("Password", 11)};
}
