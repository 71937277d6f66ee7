/*
 * Both readings come from Now(), which gives the pinned moment once there is one and the system
 * clock until then.
 */
#include "platform/forms/clock.h"

#include <optional>

namespace {
std::optional<QDateTime> pinned; // set by tests
} // namespace

namespace Clock {

QDate Today()
{
    return Now().date();
}

QDateTime Now()
{
    return pinned ? *pinned : QDateTime::currentDateTime();
}

void Pin(const QDateTime& moment)
{
    pinned = moment;
}

} // namespace Clock
