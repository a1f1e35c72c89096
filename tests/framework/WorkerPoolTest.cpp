// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Counts how often each index ran.
std::vector<int> RunCounts(std::size_t count)
{
    std::vector<std::atomic<int>> runs(count);
    Library::ParallelForEach(count, [&](std::size_t i) { ++runs[i]; });
    return {runs.begin(), runs.end()};
}

TEST(ParallelForEach, RunsEveryIndexOnceHoweverManyThereAre)
{
    for (const std::size_t count : {0u, 1u, 2u, 3u, 64u, 1000u}) {
        EXPECT_EQ(RunCounts(count), std::vector<int>(count, 1)) << count;
    }
}

TEST(ParallelForEach, RethrowsTheFailureAndStaysUsable)
{
    EXPECT_THROW(Library::ParallelForEach(100,
                     [](std::size_t i) {
                         if (i == 7) {
                             throw std::runtime_error("seven");
                         }
                     }),
        std::runtime_error);
    EXPECT_EQ(RunCounts(50), std::vector<int>(50, 1));
}

// Callers on several threads, each also calling from inside its work, share the one pool: every
// call finishes however busy the pool is.
TEST(ParallelForEach, NestedAndConcurrentCallsAllFinish)
{
    std::atomic<int> total{0};
    std::vector<std::jthread> callers;
    for (int c = 0; c < 4; ++c) {
        callers.emplace_back([&] {
            Library::ParallelForEach(8, [&](std::size_t) {
                Library::ParallelForEach(8, [&](std::size_t) { ++total; });
            });
        });
    }
    callers.clear();
    EXPECT_EQ(total.load(), 4 * 8 * 8);
}

} // namespace
