#include "platform/forms/clock.h"

#include <optional>

namespace {
std::optional<QDateTime> pinned; // set by tests
} // namespace

namespace Clock {

QDate today()
{
    return now().date();
}

QDateTime now()
{
    return pinned ? *pinned : QDateTime::currentDateTime();
}

void pin(const QDateTime& moment)
{
    pinned = moment;
}

void unpin()
{
    pinned.reset();
}

} // namespace Clock
