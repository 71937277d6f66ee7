#include "platform/table/idle_work.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Work {
    const void* owner;
    IdleWork::Slice slice;
};

std::vector<Work>& enlisted()
{
    static auto* works = new std::vector<Work>; // outlives every static, like the owners
    return *works;
}

bool hooked = false; // connected to the dispatcher's aboutToBlock

QAbstractEventDispatcher* dispatcher()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    return QAbstractEventDispatcher::instance(app->thread());
}

// Runs one slice of the work enlisted first; the slice may withdraw or
// enlist works itself.
bool runSlice()
{
    auto& works = enlisted();
    if (works.empty())
        return false;
    const void* owner = works.front().owner;
    const IdleWork::Slice slice = works.front().slice;
    bool more = false;
    try {
        more = slice();
    } catch (...) {
        // The owner meets the failure again when it needs the work done.
    }
    if (!more)
        IdleWork::Withdraw(owner);
    return !works.empty();
}

void sliceWhileIdle()
{
    if (runSlice())
        if (QAbstractEventDispatcher* d = dispatcher())
            d->wakeUp();
}

} // namespace

void FinishIdleWork()
{
    while (runSlice()) {
    }
}

namespace IdleWork {

void Enlist(const void* owner, Slice slice)
{
    auto& works = enlisted();
    const auto it = std::find_if(works.begin(), works.end(), [owner](const Work& w) { return w.owner == owner; });
    if (it != works.end())
        it->slice = std::move(slice);
    else
        works.push_back({owner, std::move(slice)});
    if (QAbstractEventDispatcher* d = dispatcher(); d && !hooked) {
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, &sliceWhileIdle, Qt::DirectConnection);
        hooked = true;
    }
}

void Withdraw(const void* owner)
{
    std::erase_if(enlisted(), [owner](const Work& w) { return w.owner == owner; });
}

} // namespace IdleWork
