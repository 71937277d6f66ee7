/*
 * Builds fonts from design family names, sized in pixels so that the desktop's dpi setting does
 * not change them.
 */
#include "platform/forms/fonts.h"

#include <QFontDatabase>

#include <cmath>

QString MapFontFamily(const QString& designFamily)
{
    // Names compare without regard to case. The desktop's font is asked for on each call, not
    // kept.
    if (designFamily.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    if (designFamily.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (designFamily.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return designFamily;
}

QFont ScreenFont(const QString& designFamily, int points, bool bold, bool italic)
{
    QFont font(MapFontFamily(designFamily));
    // Rounds to the nearest pixel: 10 pt is 13.33 and gives 13, while 11 pt is 14.67 and gives 15.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont MsSansSerif(int pixels, bool bold)
{
    QFont font(MapFontFamily(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
