// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace Library
{
namespace
{
std::size_t CoreCount()
{
    return std::max(1u, std::thread::hardware_concurrency());
}
}

WorkerPool::WorkerPool(std::size_t threadCount)
{
    const std::size_t count = threadCount != 0 ? threadCount : CoreCount();
    for (std::size_t i = 0; i < count; ++i) {
        mThreads.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(mLock);
        mJobs.clear();
    }
    for (auto& thread : mThreads) {
        thread.request_stop();
    }
    mThreads.clear();
}

void WorkerPool::Submit(std::function<void()> job)
{
    {
        const std::lock_guard lock(mLock);
        mJobs.push_back(std::move(job));
    }
    mWake.notify_one();
}

void WorkerPool::Work(const std::stop_token& stop)
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mLock);
            if (!mWake.wait(lock, stop, [this] { return !mJobs.empty(); })) {
                return;
            }
            job = std::move(mJobs.front());
            mJobs.pop_front();
        }
        job();
    }
}

namespace
{
// One ParallelForEach call. Helpers may start only after the call has returned (the pool was busy);
// they share this state, and touch the caller's work only while the caller waits for them.
struct ParallelRun
{
    explicit ParallelRun(std::size_t total, const std::function<void(std::size_t)>& job) : count(total), work(&job) {}

    // Takes indices until none is left; the first failure stops the others from starting.
    void Drain()
    {
        try {
            for (std::size_t i = next++; i < count; i = next++) {
                (*work)(i);
            }
        } catch (...) {
            const std::lock_guard lock(mutex);
            failure = failure ? failure : std::current_exception();
            next = count;
        }
    }

    void Help()
    {
        {
            const std::lock_guard lock(mutex);
            if (next >= count) {
                return;
            }
            ++helping;
        }
        Drain();
        const std::lock_guard lock(mutex);
        if (--helping == 0) {
            helpersDone.notify_all();
        }
    }

    void WaitForHelpers()
    {
        std::unique_lock lock(mutex);
        helpersDone.wait(lock, [this] { return helping == 0; });
    }

    const std::size_t count;
    const std::function<void(std::size_t)>* work;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable helpersDone;
    std::size_t helping = 0;    // guarded by mutex
    std::exception_ptr failure; // guarded by mutex
};

// Shared by every ParallelForEach; the calling thread is one of the workers, so one core fewer.
WorkerPool& HelperPool()
{
    static WorkerPool pool(std::max<std::size_t>(1, CoreCount() - 1));
    return pool;
}
}

void ParallelForEach(std::size_t count, const std::function<void(std::size_t)>& work)
{
    const auto run = std::make_shared<ParallelRun>(count, work);
    auto& pool = HelperPool();
    for (std::size_t t = 1; t < std::min(count, pool.ThreadCount() + 1); ++t) {
        pool.Submit([run] { run->Help(); });
    }
    run->Drain();
    run->WaitForHelpers();
    if (run->failure) {
        std::rethrow_exception(run->failure);
    }
}
}
