#pragma once
// Asking the operating system to end its session: restart or shut down.
// The request returns at once; the program learns the outcome only by the
// session ending (or not). On Linux it goes to systemd-logind over the system
// D-Bus, with interactive authorisation, so the desktop may ask the user for
// the right to do it. Tests install a service of their own.

constexpr unsigned EWX_SHUTDOWN = 1;
constexpr unsigned EWX_REBOOT = 2;

class SessionEndService {
public:
    virtual ~SessionEndService() = default;
    // True when the request could be sent; the answer is not awaited.
    virtual bool RequestReboot() = 0;
    virtual bool RequestPowerOff() = 0;
};

// Sends the request the flags name (EWX_REBOOT or EWX_SHUTDOWN) to the
// installed service; other flags ask for nothing and give false.
bool ExitWindowsEx(unsigned flags, unsigned reserved);

// Installs a service (tests); nullptr goes back to systemd-logind. The
// service stays the caller's.
void SetSessionEndService(SessionEndService* service);
