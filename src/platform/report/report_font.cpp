#include "platform/report/report_font.h"

#include "platform/report/report_units.h"

#include <cmath>

namespace {

QString desktopFamily(const QString& designFamily)
{
    if (designFamily.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (designFamily.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return designFamily;
}

} // namespace

QFont LayoutFont(const ReportFont& font)
{
    QFont result(desktopFamily(font.family));
    result.setPixelSize(static_cast<int>(std::lround(font.size * kLayoutUnitsPerPoint)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}
