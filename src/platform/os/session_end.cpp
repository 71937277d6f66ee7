#include "platform/os/session_end.h"

#include "platform/os/logind_session_end.h"

namespace {

LogindSessionEnd logind;
SessionEndService* installed = &logind;

} // namespace

bool ExitWindowsEx(unsigned flags, unsigned /*reserved*/)
{
    if (flags == EWX_REBOOT)
        return installed->RequestReboot();
    if (flags == EWX_SHUTDOWN)
        return installed->RequestPowerOff();
    return false;
}

void SetSessionEndService(SessionEndService* service)
{
    installed = service ? service : &logind;
}
