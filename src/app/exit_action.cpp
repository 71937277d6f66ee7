/*
 * Maps the selected index to ending the program or asking the system to end the session, and
 * reports refusals in one error box.
 */
#include "app/exit_action.h"

#include "platform/forms/application.h"
#include "platform/forms/radio_group.h"
#include "platform/os/session_end.h"

namespace {

// Asks the system to end the session; `what` names it for the message.
void requestSessionEnd(unsigned flags, const QString& what)
{
    // Holds its own copy of the text, because a refusal may arrive after this function has
    // returned. With "reiniciar" the box begins "O sistema não permitiu reiniciar o computador."
    const auto refused = [what](const QString& reason) {
        Application->MessageBox(QStringLiteral("O sistema não permitiu %1 o computador.\n\n%2").arg(what, reason),
                                QStringLiteral("Alvorenta - Erro"), MB_OK | MB_ICONERROR);
    };
    // False means that the request could not even be made.
    if (!ExitWindowsEx(flags, 0, refused))
        refused(QStringLiteral("O serviço de sessão do sistema (systemd-logind) não pôde ser chamado."));
}

} // namespace

void ExitAction(TRadioGroup* group)
{
    switch (group->ItemIndex()) {
    case 0:
        Application->Terminate();
        break;
    case 1:
        requestSessionEnd(EWX_REBOOT, QStringLiteral("reiniciar"));
        break;
    case 2:
        requestSessionEnd(EWX_SHUTDOWN, QStringLiteral("desligar"));
        break;
    default:
        break;
    }
}
