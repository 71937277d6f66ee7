#include "app/hold_data_folder.h"

#include "app/command_line.h"
#include "data/data_folder.h"
#include "data/folder_switch.h"
#include "platform/forms/application.h"
#include "platform/errors/errors.h"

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

} // namespace

std::unique_ptr<InstallationLock> HoldDataFolder()
{
    return HoldDataFolder(ProgramDataFolder());
}

std::unique_ptr<InstallationLock> HoldDataFolder(const QString& folder)
{
    // Checked first, so that a folder without tables is not made nor locked;
    // tables a killed command left decided but not yet moved in count.
    if (TablesIn(folder).isEmpty() && !SwitchPending(folder)) {
        refuseWithoutTables(folder);
        return nullptr;
    }
    std::unique_ptr<InstallationLock> lock;
    try {
        lock = HoldInstallationFolder(folder);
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
