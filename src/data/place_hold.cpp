/*
 * Takes a company for this run and tells which of its tables exist, with IsServerPlace choosing
 * between folder and server in both cases. A PlaceHold owns the one lock its constructor was given
 * and destroys it with itself, so the caller must keep the object for as long as it works on the
 * company.
 */
#include "data/place_hold.h"

#include "data/company_place.h"
#include "data/data_folder.h"
#include "data/table_layouts.h"
#include "platform/errors/errors.h"
#include "platform/server/company_hold.h"
#include "platform/server/server_companies.h"
#include "platform/server/server_error.h"
#include "platform/server/server_address.h"

namespace {

// "ana@estacao2" as the hold names its holder: the user, the computer.
QString heldMessage(const QString& place, const QString& holder)
{
    // The last @ divides the text, so "ana@loja@estacao2" gives user "ana@loja" and computer
    // "estacao2". Without an @ the whole text is the user.
    const qsizetype at = holder.lastIndexOf(u'@');
    const QString user = at < 0 ? holder : holder.left(at);
    const QString host = at < 0 ? QStringLiteral("desconhecido") : holder.mid(at + 1);
    return QStringLiteral("A empresa %1 está em uso por livrocaixa (usuário %2 no computador %3). "
                          "Feche esse programa e tente de novo.")
        .arg(ShownPlace(place), user, host);
}

} // namespace

// The folder is read before the move empties folderLock, because m_place is declared before
// m_folderLock; swapping those members would dereference null. The lock given must not be null.
PlaceHold::PlaceHold(std::unique_ptr<InstallationLock> folderLock)
    : m_place(folderLock->Folder()), m_folderLock(std::move(folderLock))
{}

PlaceHold::PlaceHold(const QString& address, std::unique_ptr<CompanyHold> serverHold)
    : m_place(address), m_serverHold(std::move(serverHold))
{}

// Defined here because the header only declares CompanyHold, and unique_ptr needs the full type to
// delete it.
PlaceHold::~PlaceHold() = default;

QStringList PlaceHold::Notices() const
{
    return m_folderLock ? m_folderLock->Notices() : QStringList();
}

std::unique_ptr<PlaceHold> HoldPlace(const QString& place)
{
    if (!IsServerPlace(place))
        return std::make_unique<PlaceHold>(HoldInstallationFolder(place));
    const ServerAddress address = ParseServerAddress(place);
    try {
        return std::make_unique<PlaceHold>(place, HoldServerCompany(address));
    } catch (const EServerError& e) {
        // Only a Conflict carries the holder in its detail; other faults travel on unchanged.
        if (e.fault() != ServerFault::Conflict)
            throw;
        throw Exception(heldMessage(place, e.detail()));
    }
}

QStringList CompanyTableNames()
{
    QStringList names;
    for (const TableLayout& layout : InstallationLayouts())
        names << layout.fileName;
    return names;
}

QStringList PlaceTables(const QString& place)
{
    if (!IsServerPlace(place))
        return TablesIn(place);
    const ServerAddress address = ParseServerAddress(place);
    for (const ServerCompany& company : ListServerCompanies(address, CompanyTableNames()))
        if (company.name == address.company)
            return CompanyTableNames();
    return {};
}
