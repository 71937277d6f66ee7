#include "app/recent_companies.h"

#include "data/company_place.h"
#include "platform/config/config_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// One company a line: its folder, a tab, its name; UTF-8. Read and written
// whole each time (a cached settings object could miss a change made within
// the same second), the writing through a temporary file, so the list is
// never left half written.
QString g_listFile; // empty: the standard location

QString listFile()
{
    return RecentCompaniesFile();
}

// A folder cleaned; a server address kept as typed (cleaning would take a
// slash of its "postgresql://").
QString cleanPlace(const QString& place)
{
    return IsServerPlace(place) ? place : QDir::cleanPath(place);
}

bool sameFolder(const QString& a, const QString& b)
{
    return cleanPlace(a) == cleanPlace(b);
}

// A name fits on its line: tabs and line breaks become blanks.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

} // namespace

QString RecentCompaniesFile()
{
    return g_listFile.isEmpty() ? ConfigFilePath(QStringLiteral("empresas.conf")) : g_listFile;
}

void SetRecentCompaniesFile(const QString& path)
{
    g_listFile = path;
}

QList<RecentCompany> RecentCompanies()
{
    QList<RecentCompany> companies;
    QFile file(listFile());
    if (!file.open(QIODevice::ReadOnly))
        return companies;
    while (!file.atEnd() && companies.size() < kMaxRecentCompanies) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype tab = line.indexOf(u'\t');
        const QString folder = tab < 0 ? line : line.left(tab);
        if (!folder.isEmpty())
            companies.append({folder, tab < 0 ? QString() : line.mid(tab + 1)});
    }
    return companies;
}

void RememberCompany(const QString& folder, const QString& name)
{
    const QString clean = cleanPlace(folder);
    if (clean.isEmpty() || oneLine(clean) != clean)
        return; // a folder whose name breaks the line is not listed
    QList<RecentCompany> companies = RecentCompanies();
    companies.removeIf([&](const RecentCompany& c) { return sameFolder(c.folder, clean); });
    companies.prepend({clean, oneLine(name)});
    while (companies.size() > kMaxRecentCompanies)
        companies.removeLast();
    QDir().mkpath(QFileInfo(listFile()).absolutePath());
    QSaveFile file(listFile());
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (const RecentCompany& company : companies)
        file.write((company.folder + u'\t' + company.name + u'\n').toUtf8());
    file.commit(); // a failure leaves the list as it was
}
