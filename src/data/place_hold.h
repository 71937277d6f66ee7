#pragma once
// One program at a time on a company, wherever it lives: a folder's lock
// file (installation_lock.h), or on a server the company's hold
// (platform/server/company_hold.h: an advisory lock of the server, which
// goes with the connection, so a killed program never leaves one behind).
// A second program, and an admin command that writes, is refused with who
// holds the company, in the same words for both kinds of place.

#include "data/installation_lock.h"

#include <QString>
#include <QStringList>

#include <memory>

class CompanyHold;

class PlaceHold {
public:
    explicit PlaceHold(std::unique_ptr<InstallationLock> folderLock);
    PlaceHold(const QString& address, std::unique_ptr<CompanyHold> serverHold);
    ~PlaceHold();
    PlaceHold(const PlaceHold&) = delete;
    PlaceHold& operator=(const PlaceHold&) = delete;

    // The place held (company_place.h).
    const QString& Place() const { return m_place; }
    // What taking a folder put right that the user should hear of
    // (installation_lock.h); none on a server.
    QStringList Notices() const;

private:
    QString m_place;
    std::unique_ptr<InstallationLock> m_folderLock;
    std::unique_ptr<CompanyHold> m_serverHold;
};

// Takes the place for this run: a folder as HoldInstallationFolder takes
// it, a server company by its hold. Raises Exception saying who holds it
// ("A empresa ... está em uso por livrocaixa (usuário ana no computador
// estacao2). Feche esse programa e tente de novo."), or why the server
// cannot be reached.
std::unique_ptr<PlaceHold> HoldPlace(const QString& place);

// The names of the company's four tables, on a server as in a folder: the
// tables' file names (Movtos.DB...).
QStringList CompanyTableNames();

// Which of the company's four tables are there, in InstallationLayouts()
// order: in a folder as TablesIn says; on a server all four when the server
// lists the company among its companies, none otherwise.
QStringList PlaceTables(const QString& place);
