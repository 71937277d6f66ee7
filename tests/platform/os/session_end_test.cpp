// The session-end request reaches the service as the flags say.

#include "platform/os/session_end.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Each request is noted by name and reported as accepted; the SessionEndRefused argument goes
// unused.
class RecordingService : public SessionEndService {
public:
    bool RequestReboot(SessionEndRefused) override
    {
        requests << QStringLiteral("reboot");
        return true;
    }
    bool RequestPowerOff(SessionEndRefused) override
    {
        requests << QStringLiteral("poweroff");
        return true;
    }
    QStringList requests;
};

TEST(ExitWindowsEx, SendsRebootOrPowerOffAndNothingForOtherFlags)
{
    RecordingService service;
    SetSessionEndService(&service);
    EXPECT_TRUE(ExitWindowsEx(EWX_REBOOT, 0, {}));
    EXPECT_TRUE(ExitWindowsEx(EWX_SHUTDOWN, 0, {}));
    EXPECT_FALSE(ExitWindowsEx(0, 0, {}));
    EXPECT_FALSE(ExitWindowsEx(EWX_REBOOT | EWX_SHUTDOWN, 0, {}));
    // The service is a local object, so its pointer is withdrawn before it is destroyed. The
    // checks above are EXPECTs, so a failed one still reaches this line.
    SetSessionEndService(nullptr);
    // Comparing the whole list also proves that the two refused calls sent nothing.
    EXPECT_EQ(service.requests, (QStringList{QStringLiteral("reboot"), QStringLiteral("poweroff")}));
}

} // namespace
