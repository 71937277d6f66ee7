#include "app/hold_data_folder.h"

#include "app/command_line.h"
#include "app/exit_backup_wait.h"
#include "data/company_place.h"
#include "data/data_folder.h"
#include "data/folder_switch.h"
#include "data/server_password_memory.h"
#include "platform/forms/application.h"
#include "platform/errors/errors.h"
#include "platform/server/server_error.h"

#include <QDir>

#include <cstdio>

namespace {

void refuse(const QString& message)
{
    std::fprintf(stderr, "livrocaixa: %s\n", message.toLocal8Bit().constData());
    Application->MessageBox(message, QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
}

void refuseWithoutTables(const QString& folder)
{
    refuse(QStringLiteral("A pasta %1 não tem as tabelas do Livro Caixa. Crie-as com:\n"
                          "livrocaixa-admin init \"%1\"")
               .arg(QDir::toNativeSeparators(QDir::cleanPath(folder))));
}

void refuseMissingCompany(const QString& address)
{
    refuse(QStringLiteral("O servidor não tem a empresa %1 (as tabelas do Livro Caixa no esquema dela). Crie-a com:\n"
                          "livrocaixa-admin init \"%1\"")
               .arg(address));
}

// A company on a server: there, then held.
std::unique_ptr<PlaceHold> holdServerCompany(const QString& address)
{
    try {
        if (PlaceTables(address).isEmpty()) {
            refuseMissingCompany(address);
            return nullptr;
        }
        return HoldPlace(address);
    } catch (const EServerError& e) {
        if (e.fault() == ServerFault::Refused)
            ForgetServerPasswords(); // a wrong password typed is asked again at the next try
        refuse(e.Message());
        return nullptr;
    } catch (const Exception& e) {
        refuse(e.Message());
        return nullptr;
    }
}

} // namespace

std::unique_ptr<PlaceHold> HoldDataFolder()
{
    return HoldDataFolder(ProgramDataFolder());
}

std::unique_ptr<PlaceHold> HoldDataFolder(const QString& folder)
{
    if (IsServerPlace(folder))
        return holdServerCompany(folder);
    // Checked first, so that a folder without tables is not made nor locked;
    // tables a killed command left decided but not yet moved in count.
    if (TablesIn(folder).isEmpty() && !SwitchPending(folder)) {
        refuseWithoutTables(folder);
        return nullptr;
    }
    std::unique_ptr<PlaceHold> lock;
    try {
        try {
            lock = HoldPlace(folder);
        } catch (const EFolderBackingUp&) {
            // The program before this one is finishing its copy: waited for.
            lock = HoldAfterExitBackup(folder);
            if (!lock)
                return nullptr; // given up: nothing more to say
        }
    } catch (const Exception& e) {
        refuse(e.Message());
        return nullptr;
    }
    if (TablesIn(folder).isEmpty()) { // the finished change brought none
        refuseWithoutTables(folder);
        return nullptr;
    }
    for (const QString& notice : lock->Notices()) {
        std::fprintf(stderr, "livrocaixa: %s\n", notice.toLocal8Bit().constData());
        Application->MessageBox(notice, QStringLiteral("Alvorenta - Aviso"), MB_OK | MB_ICONWARNING);
    }
    return lock;
}
