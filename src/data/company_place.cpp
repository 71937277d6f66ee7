/*
 * Decides from the text alone whether a place is a server address or a folder, and each of the
 * other functions branches on that answer. Server addresses are parsed or compared as text, while
 * folders go through Qt's path functions.
 */
#include "data/company_place.h"

#include "data/data_folder.h"
#include "platform/server/server_address.h"

#include <QDir>
#include <QFileInfo>

bool IsServerPlace(const QString& place)
{
    return LooksLikeServerAddress(place);
}

QString PlaceOf(const QString& given)
{
    if (!IsServerPlace(given))
        return InstallationFolderOf(given);
    ParseServerAddress(given); // refused here, with the reason, before anything is opened
    return given;
}

QString PlaceTablePath(const QString& place, const QString& fileName)
{
    if (IsServerPlace(place))
        return ServerTablePath(ParseServerAddress(place), fileName);
    return QDir(place).filePath(fileName);
}

QString ShownPlace(const QString& place)
{
    return IsServerPlace(place) ? place : QDir::toNativeSeparators(QDir::cleanPath(place));
}

bool SamePlace(const QString& a, const QString& b)
{
    // An address on one side is enough to compare texts, so a folder never matches a server. Two
    // folders match through links, as canonical paths resolve them.
    if (IsServerPlace(a) || IsServerPlace(b))
        return a == b;
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}
