#include "app/exit_action.h"

#include "platform/forms/application.h"
#include "platform/forms/radio_group.h"
#include "platform/os/session_end.h"

void ExitAction(TRadioGroup* group)
{
    switch (group->ItemIndex()) {
    case 0: Application->Terminate(); break;
    case 1: ExitWindowsEx(EWX_REBOOT, 0); break;
    case 2: ExitWindowsEx(EWX_SHUTDOWN, 0); break;
    default: break;
    }
}
