#include "admin/paradox_field.h"

QString ParadoxTypeName(ParadoxType type)
{
    switch (type) {
    case ParadoxType::Alpha:
        return QStringLiteral("Alfa");
    case ParadoxType::Date:
        return QStringLiteral("Data");
    case ParadoxType::Short:
        return QStringLiteral("Inteiro curto");
    case ParadoxType::Long:
        return QStringLiteral("Inteiro longo");
    case ParadoxType::Currency:
        return QStringLiteral("Monetário");
    case ParadoxType::Number:
        return QStringLiteral("Numérico");
    case ParadoxType::Logical:
        return QStringLiteral("Lógico");
    case ParadoxType::Memo:
        return QStringLiteral("Memo");
    case ParadoxType::Blob:
        return QStringLiteral("Binário");
    case ParadoxType::FormattedMemo:
        return QStringLiteral("Memo formatado");
    case ParadoxType::Ole:
        return QStringLiteral("OLE");
    case ParadoxType::Graphic:
        return QStringLiteral("Gráfico");
    case ParadoxType::Time:
        return QStringLiteral("Hora");
    case ParadoxType::Timestamp:
        return QStringLiteral("Data e hora");
    case ParadoxType::AutoInc:
        return QStringLiteral("Autoincremento");
    case ParadoxType::Bcd:
        return QStringLiteral("BCD");
    case ParadoxType::Bytes:
        return QStringLiteral("Bytes");
    }
    return QString();
}
