/*
 * Turns a designed font into the Qt font that report texts are measured and drawn with.
 */
#include "platform/report/report_font.h"

#include "platform/forms/fonts.h"
#include "platform/report/report_units.h"

#include <cmath>

QFont LayoutFont(const ReportFont& font)
{
    QFont result(MapFontFamily(font.family));
    // Pixels here are layout units: 10 points times 10 units per point gives 100, whatever the
    // device resolution.
    result.setPixelSize(static_cast<int>(std::lround(font.size * kLayoutUnitsPerPoint)));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setHintingPreference(QFont::PreferNoHinting);
    return result;
}
