/*
 * Chooses the locale for amounts, putting Brazilian Portuguese in place of the C locale.
 */
#include "platform/table/number_locale.h"

QLocale NumberLocaleFor(const QLocale& system)
{
    if (system.language() == QLocale::C)
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    return system;
}

const QLocale& NumberLocale()
{
    // Settings changed while the program runs are not picked up.
    static const QLocale chosen = NumberLocaleFor(QLocale::system());
    return chosen;
}
