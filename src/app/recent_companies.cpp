#include "app/recent_companies.h"

#include "platform/config/config_path.h"

#include <QDir>
#include <QSettings>

namespace {

const QString kListKey = QStringLiteral("Empresas");
const QString kFolderKey = QStringLiteral("Pasta");
const QString kNameKey = QStringLiteral("Nome");

QString settingsFile()
{
    return ConfigFilePath(QStringLiteral("empresas.conf"));
}

bool sameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

QList<RecentCompany> RecentCompanies()
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QList<RecentCompany> companies;
    const int count = settings.beginReadArray(kListKey);
    for (int i = 0; i < count && companies.size() < kMaxRecentCompanies; ++i) {
        settings.setArrayIndex(i);
        const QString folder = settings.value(kFolderKey).toString();
        if (!folder.isEmpty())
            companies.append({folder, settings.value(kNameKey).toString()});
    }
    settings.endArray();
    return companies;
}

void RememberCompany(const QString& folder, const QString& name)
{
    QList<RecentCompany> companies = RecentCompanies();
    companies.removeIf([&](const RecentCompany& c) { return sameFolder(c.folder, folder); });
    companies.prepend({QDir::cleanPath(folder), name});
    while (companies.size() > kMaxRecentCompanies)
        companies.removeLast();
    QSettings settings(settingsFile(), QSettings::IniFormat);
    settings.remove(kListKey);
    settings.beginWriteArray(kListKey, int(companies.size()));
    for (int i = 0; i < companies.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kFolderKey, companies[i].folder);
        settings.setValue(kNameKey, companies[i].name);
    }
    settings.endArray();
}
