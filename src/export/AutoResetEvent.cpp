// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/AutoResetEvent.h"

namespace Export {

void AutoResetEvent::Set()
{
    {
        std::lock_guard lock(mMutex);
        mSignalled = true;
    }
    // Notifying after the lock is released lets the woken waiter take the mutex at once.
    mChanged.notify_one();
}

void AutoResetEvent::Wait()
{
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [this] { return mSignalled; });
    // Clearing the flag while still holding the lock is what lets each Set release only one wait.
    mSignalled = false;
}

bool AutoResetEvent::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(mMutex);
    if (!mChanged.wait_for(lock, timeout, [this] { return mSignalled; })) {
        return false;
    }
    mSignalled = false;
    return true;
}

} // namespace Export
