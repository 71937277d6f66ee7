/*
 * Gives the ten-million tier's folder, from the environment, and its password.
 */
#include "support/ten_million.h"

QString TenMillionInstallation()
{
    return qEnvironmentVariable("LC_BENCH_10M");
}

QString TenMillionPassword()
{
    return QStringLiteral("senha do benchmark dos relatórios");
}
