/*
 * Looks up server addresses by name in a small text file, which is parsed afresh on each lookup,
 * so an edit counts from the next call.
 */
#include "app/saved_connections.h"

#include "platform/config/config_path.h"

#include <QFile>

QString SavedConnectionsFile()
{
    return ConfigFilePath(QStringLiteral("conexoes.conf"));
}

QList<SavedConnection> SavedConnections()
{
    QList<SavedConnection> saved;
    QFile file(SavedConnectionsFile());
    if (!file.open(QIODevice::ReadOnly))
        return saved;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        // The first '=' splits the line, so the one in "?empresa=padaria" stays in the address; a
        // line with no name before it is skipped.
        if (line.isEmpty() || line.startsWith(u'#') || equals <= 0)
            continue;
        saved.append({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
    }
    return saved;
}

QString SavedConnectionAddress(const QString& name)
{
    for (const SavedConnection& connection : SavedConnections())
        if (connection.name == name)
            return connection.address;
    return {};
}
