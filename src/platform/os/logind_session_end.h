#pragma once
// Restart and shut-down through systemd-logind (org.freedesktop.login1),
// interactively authorised; the call is sent without waiting for its answer.

#include "platform/os/session_end.h"

class LogindSessionEnd final : public SessionEndService {
public:
    bool RequestReboot() override;
    bool RequestPowerOff() override;
};
