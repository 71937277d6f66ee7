/*
 * Forwards session-end requests to the installed service, logind's unless another is set.
 */
#include "platform/os/session_end.h"

#include "platform/os/logind_session_end.h"

namespace {

LogindSessionEnd logind;
SessionEndService* installed = &logind;

} // namespace

bool ExitWindowsEx(unsigned flags, unsigned /*reserved*/, SessionEndRefused refused)
{
    // The flags are compared whole, not as bits: both together (3) match neither and give false.
    if (flags == EWX_REBOOT)
        return installed->RequestReboot(std::move(refused));
    if (flags == EWX_SHUTDOWN)
        return installed->RequestPowerOff(std::move(refused));
    return false;
}

void SetSessionEndService(SessionEndService* service)
{
    installed = service ? service : &logind;
}
