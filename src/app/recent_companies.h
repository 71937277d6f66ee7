#pragma once
// The companies opened last, for the "Empresa" menu: each one's place (a
// folder, or a server address, which never holds a password) and
// the name its company table held when it was last opened or left. Kept in
// the user's configuration folder (ConfigFilePath("empresas.conf")), most
// recent first, at most kMaxRecentCompanies, one a line (folder, tab,
// name); no password or key is ever written there. A folder that no longer holds tables stays listed: opening
// it says why it cannot be opened.

#include <QList>
#include <QString>

constexpr int kMaxRecentCompanies = 8;

struct RecentCompany {
    QString folder; // the place (data/company_place.h): a folder absolute, as opened, or a server address
    QString name;   // the company table's Nome; may be empty
};

QList<RecentCompany> RecentCompanies();

// ConfigFilePath("empresas.conf") unless a test set another.
QString RecentCompaniesFile();
void SetRecentCompaniesFile(const QString& path);

// Puts the company first in the list (once: an entry of the same folder
// goes), dropping the oldest beyond the limit. A failure to write leaves
// the list as it was.
void RememberCompany(const QString& folder, const QString& name);
