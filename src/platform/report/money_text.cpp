#include "platform/report/money_text.h"

#include <QLocale>

#include <cmath>

double RoundToCent(double value)
{
    // std::round rounds half away from zero; the scaled value is first brought
    // to 9 significant decimals so that 2.675 (stored as 2.67499999...) still
    // counts as a half cent.
    const double cents = std::round(std::round(value * 100.0 * 1e6) / 1e6);
    return cents / 100.0 + 0.0; // + 0.0 turns -0 into 0
}

QString GeneralNumberText(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value + 0.0, 'g', 15);
}

QString MoneyGeneralText(double value)
{
    return GeneralNumberText(RoundToCent(value));
}
