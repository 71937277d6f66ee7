/*
 * Sends Reboot or PowerOff to the logind manager on the system bus and returns without waiting.
 * Both public methods go through callManager, whose result says only whether the bus was
 * connected; a later error answer, the timeout included, reaches the `refused` callback from the
 * event loop.
 */
#include "platform/os/logind_session_end.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

// How long the answer may take: the desktop may be asking the user for a
// password meanwhile.
constexpr int kAnswerTimeoutMs = 10 * 60 * 1000;

bool callManager(const QString& method, SessionEndRefused refused)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"),
                                                       QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.login1.Manager"), method);
    call << true; // interactive: the desktop may ask for authorisation
    call.setInteractiveAuthorizationAllowed(true);
    // The application object owns the watcher, so it outlives this call and is destroyed at exit
    // if no answer came.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kAnswerTimeoutMs), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [refused = std::move(refused)](QDBusPendingCallWatcher* answer) {
                         const QDBusPendingReply<> reply = *answer;
                         // Deferred, because the watcher is still emitting the signal that runs
                         // this lambda.
                         answer->deleteLater();
                         // A success makes no call, and an empty callback would throw if invoked.
                         if (reply.isError() && refused)
                             refused(reply.error().message());
                     });
    return true;
}

} // namespace

bool LogindSessionEnd::RequestReboot(SessionEndRefused refused)
{
    return callManager(QStringLiteral("Reboot"), std::move(refused));
}

bool LogindSessionEnd::RequestPowerOff(SessionEndRefused refused)
{
    return callManager(QStringLiteral("PowerOff"), std::move(refused));
}
