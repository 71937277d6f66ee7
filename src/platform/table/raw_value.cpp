/*
 * Converts record values to their stored form and orders stored values. CompareRaw gives each side
 * a rank (null 0, number 1, text 2) and looks at the contents only when the ranks match;
 * RawFromValue builds the variants it compares.
 */
#include "platform/table/raw_value.h"

#include <QDate>

#include <cstring>

namespace {

int rank(const RawValue& v)
{
    switch (v.index()) {
    case 0:
        return 0;
    case 1:
    case 2:
        return 1;
    default:
        return 2;
    }
}

double asDouble(const RawValue& v)
{
    return v.index() == 1 ? double(std::get<qint64>(v)) : std::get<double>(v);
}

template <typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int CompareRaw(const RawValue& a, const RawValue& b)
{
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        // Two whole numbers compare as qint64, which stays exact above 2^53, where neighbouring
        // integers can become the same double. A pair with a double in it compares as doubles.
        if (a.index() == 1 && b.index() == 1)
            return threeWay(std::get<qint64>(a), std::get<qint64>(b));
        return threeWay(asDouble(a), asDouble(b));
    default: {
        const QByteArray& x = std::get<QByteArray>(a);
        const QByteArray& y = std::get<QByteArray>(b);
        // The shared prefix decides first; if it is equal, the shorter text sorts first, so "ab"
        // comes before "abc".
        const int common = std::memcmp(x.constData(), y.constData(), size_t(qMin(x.size(), y.size())));
        return common != 0 ? (common < 0 ? -1 : 1) : threeWay(x.size(), y.size());
    }
    }
}

RawValue RawFromValue(const QVariant& value, TFieldType type)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case TFieldType::ftString: {
        const QString text = value.toString();
        if (text.isEmpty())
            return {};
        return text.toUtf8();
    }
    case TFieldType::ftDate:
        return value.toDate().toJulianDay();
    case TFieldType::ftFloat:
        return value.toDouble();
    case TFieldType::ftAutoInc:
        return value.toLongLong();
    }
    return {};
}
