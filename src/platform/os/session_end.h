#pragma once
// Asking the operating system to end its session: restart or shut down.
// The request returns at once; when the session ends the program ends with
// it. On Linux it goes to systemd-logind over the system D-Bus, with
// interactive authorisation, so the desktop may ask the user for the right
// to do it; when the system refuses (no right, authorisation cancelled, no
// answer), the refusal comes back later on the user-interface thread. Tests
// install a service of their own.

#include <QString>

#include <functional>

constexpr unsigned EWX_SHUTDOWN = 1;
constexpr unsigned EWX_REBOOT = 2;

// Hears that the system refused a request, with the system's own reason.
using SessionEndRefused = std::function<void(const QString& reason)>;

class SessionEndService {
public:
    virtual ~SessionEndService() = default;
    // True when the request could be sent; a refusal that follows goes to
    // `refused`.
    virtual bool RequestReboot(SessionEndRefused refused) = 0;
    virtual bool RequestPowerOff(SessionEndRefused refused) = 0;
};

// Sends the request the flags name (EWX_REBOOT or EWX_SHUTDOWN) to the
// installed service; other flags ask for nothing and give false.
bool ExitWindowsEx(unsigned flags, unsigned reserved, SessionEndRefused refused);

// Installs a service (tests); nullptr goes back to systemd-logind. The
// service stays the caller's.
void SetSessionEndService(SessionEndService* service);
