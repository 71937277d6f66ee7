#pragma once
// Work the user-interface thread does in slices while it would otherwise
// wait for events: one slice each time its event dispatcher is about to block
// (QAbstractEventDispatcher::aboutToBlock), so that a key press or a paint
// waits for one slice at most. A slice returns whether work remains; the
// dispatcher is woken after it, and the next slice follows once the events
// that came meanwhile are handled. Without an application object nothing
// runs by itself: the work waits for its owner to need it, or for
// FinishIdleWork.

#include <functional>

// Runs every enlisted work to its end now: what waiting for the user would
// have done (programs that never run an event loop, the benchmarks).
void FinishIdleWork();

namespace IdleWork {

using Slice = std::function<bool()>; // true: more remains

// One work per owner; enlisting again replaces it.
void Enlist(const void* owner, Slice slice);
void Withdraw(const void* owner);

} // namespace IdleWork
