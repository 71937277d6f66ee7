/*
 * Joins Qt's per-user generic configuration location, the program's folder and the name.
 */
#include "platform/config/config_path.h"

#include <QStandardPaths>

QString ConfigFilePath(const QString& name)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/livrocaixa/")
           + name;
}
