// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>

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

void ParallelForEach(std::size_t count, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto drain = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++) {
                work(i);
            }
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = failure ? failure : std::current_exception();
            next = count;
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (std::size_t t = 1; t < std::min(count, CoreCount()); ++t) {
            helpers.emplace_back(drain);
        }
        drain();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}
}
