// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Library
{
// A few threads that run submitted jobs in the order they came. Jobs still waiting when the pool is
// destroyed are dropped; jobs already running finish first. A job must not throw: it reports its
// failures through the state it shares with whoever submitted it.
class WorkerPool
{
public:
    // As many threads as the machine has cores, unless told otherwise (at least one).
    explicit WorkerPool(std::size_t threadCount = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(std::function<void()> job);
    std::size_t ThreadCount() const { return mThreads.size(); }

private:
    void Work(const std::stop_token& stop);

    std::mutex mLock;
    std::condition_variable_any mWake;
    std::deque<std::function<void()>> mJobs; // guarded by mLock
    std::vector<std::jthread> mThreads;
};

// Runs work(i) for every i below count, each index exactly once, on the calling thread and the
// threads of one pool shared by every call; returns when all are done. The first exception thrown
// by work is rethrown here. Calls from inside work are allowed: the calling thread alone can finish.
void ParallelForEach(std::size_t count, const std::function<void(std::size_t)>& work);
}
