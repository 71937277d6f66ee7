#pragma once
// Restart and shut-down through systemd-logind (org.freedesktop.login1),
// interactively authorised. The call is sent without waiting; its error
// answer, when one comes, is the refusal.

#include "platform/os/session_end.h"

class LogindSessionEnd final : public SessionEndService {
public:
    bool RequestReboot(SessionEndRefused refused) override;
    bool RequestPowerOff(SessionEndRefused refused) override;
};
