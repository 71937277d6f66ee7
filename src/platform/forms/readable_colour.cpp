/*
 * Measures contrast from relative luminance and, when a designed colour falls short, walks its HSL
 * lightness towards white or black until the ratio is met.
 */
#include "platform/forms/readable_colour.h"

#include <cmath>

namespace {

double channel(double value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white over black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& designed, const QColor& background, double contrast)
{
    if (ContrastRatio(designed, background) >= contrast)
        return designed;
    // Away from the background: lighter on a dark one, darker on a light one,
    // in small steps of lightness, the hue and saturation kept.
    const bool lighter = luminance(background) < 0.18;
    float hue, saturation, lightness, alpha;
    designed.toHsl().getHslF(&hue, &saturation, &lightness, &alpha);
    for (int step = 1; step <= 100; ++step) {
        // From lightness 0.25, step 20 gives 0.40 when lightening and 0.20 when darkening.
        const float l = lighter ? lightness + (1 - lightness) * float(step) / 100 : lightness * (1 - float(step) / 100);
        const QColor moved = QColor::fromHslF(hue, saturation, l, alpha).toRgb();
        if (ContrastRatio(moved, background) >= contrast)
            return moved;
    }
    // Even the last step, full white or black, missed the contrast, so the result may fall short.
    return lighter ? QColor(Qt::white) : QColor(Qt::black);
}
