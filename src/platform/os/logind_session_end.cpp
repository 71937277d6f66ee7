#include "platform/os/logind_session_end.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

bool callManager(const QString& method)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), method);
    call << true; // interactive: the desktop may ask for authorisation
    call.setInteractiveAuthorizationAllowed(true);
    return bus.send(call);
}

} // namespace

bool LogindSessionEnd::RequestReboot()
{
    return callManager(QStringLiteral("Reboot"));
}

bool LogindSessionEnd::RequestPowerOff()
{
    return callManager(QStringLiteral("PowerOff"));
}
