#pragma once
// Helpers for tests of preview builds: waiting for a build to end, and a gate
// that holds the building thread at a chosen point.

#include "platform/report/page_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <condition_variable>
#include <mutex>

// Handles events until the store's build has ended (at most five seconds).
inline bool WaitForBuild(const TQRPrinter& store)
{
    QDeadlineTimer deadline(5000);
    while (store.Building() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return !store.Building();
}

// Handles events until `condition` holds (at most five seconds).
template <class Condition>
bool WaitUntil(Condition condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Closed, it holds whoever calls Pass() until it is opened. Opens itself when
// it goes, so that a failing test never leaves a build waiting forever.
class Gate {
public:
    ~Gate() { Open(); }
    void Close()
    {
        const std::lock_guard guard(m_lock);
        m_open = false;
    }
    void Open()
    {
        {
            const std::lock_guard guard(m_lock);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void Pass()
    {
        std::unique_lock guard(m_lock);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(guard, [this] { return m_open; });
        --m_waiting;
    }
    // Someone is held at the gate.
    bool Holding() const
    {
        const std::lock_guard guard(m_lock);
        return m_waiting > 0;
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = true;
    int m_waiting = 0;
};
