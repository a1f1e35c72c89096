// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/DeviceChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Library::DeviceTraits;

// One ordering case: the devices as listed, whether software is forced, and the indexes
// DeviceTryOrder should return, in the order they are tried.
struct OrderCase {
    const char* name;
    std::vector<DeviceTraits> devices;
    bool forceSoftware;
    std::vector<std::size_t> expected;
};

class DeviceOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(DeviceOrderTest, HardwareFirstSoftwareLast)
{
    // For {chip, software, chip} the chips come first in list order, then the software device: {0,
    // 2, 1}. Devices with neither flag are dropped, and forcing software leaves only the software
    // devices.
    EXPECT_EQ(Library::DeviceTryOrder(GetParam().devices, GetParam().forceSoftware), GetParam().expected);
}

// By the case names, the first flag marks a device node and the second a software renderer. When
// both are set, the device counts as software.
constexpr DeviceTraits kSoftware{false, true};
constexpr DeviceTraits kChip{true, false};
constexpr DeviceTraits kNeither{false, false};

const OrderCase kOrderCases[] = {
    {"MesaListsSoftwareFirst", {kSoftware, kChip}, false, {1, 0}},
    {"TwoChipsKeepTheirOrder", {kChip, kSoftware, kChip}, false, {0, 2, 1}},
    {"ForcedSoftwareSkipsChips", {kSoftware, kChip}, true, {0}},
    {"OnlySoftware", {kSoftware}, false, {0}},
    {"DeviceWithoutNodeIsNoChip", {kNeither, kSoftware}, false, {1}},
    {"SoftwareWithNodeCountsAsSoftware", {DeviceTraits{true, true}, kChip}, false, {1, 0}},
    {"NoDevices", {}, false, {}},
};

// Each case's name becomes its test name, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceOrderTest, testing::ValuesIn(kOrderCases),
    [](const testing::TestParamInfo<OrderCase>& c) { return c.param.name; });

TEST(DeviceChoice, OnlyTheWordSoftwareForcesTheFallback)
{
    const char* previous = std::getenv("PELLORA_GL_DEVICE");
    // The current value is copied into a string because setenv may overwrite the storage that
    // getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    // Matching is exact and case-sensitive: "Software", "gpu" and an empty value do not force the
    // fallback.
    for (const auto& [value, forced] : {std::pair{"software", true}, {"Software", false}, {"gpu", false}, {"", false}}) {
        setenv("PELLORA_GL_DEVICE", value, 1);
        EXPECT_EQ(Library::SoftwareDeviceForced(), forced) << value;
    }
    unsetenv("PELLORA_GL_DEVICE");
    EXPECT_FALSE(Library::SoftwareDeviceForced());
    // The variable is put back only if it was set before; otherwise the unsetenv above has already
    // left it as it was found.
    if (previous != nullptr) {
        setenv("PELLORA_GL_DEVICE", saved.c_str(), 1);
    }
}

TEST(DeviceChoice, OnlyTheSoftwareDeviceDrawsWithOneSampleAndOnlyWhenAsked)
{
    struct SampleCase {
        bool software;
        const char* asked;
        std::uint32_t expected;
    };
    // The result is 4 except for the software device asked for exactly "1". The values "2", " 1"
    // and an empty string, or any request on a hardware device, all keep 4.
    for (const auto& c : {SampleCase{false, nullptr, 4}, {false, "1", 4}, {true, nullptr, 4}, {true, "4", 4},
             {true, "1", 1}, {true, "2", 4}, {true, " 1", 4}, {true, "", 4}}) {
        EXPECT_EQ(Library::TargetSampleCount(c.software, c.asked), c.expected)
            << c.software << " " << (c.asked != nullptr ? c.asked : "unset");
    }
}

TEST(DeviceChoice, OnlyTheCheapWayTunesTheSoftwareSamplerAndTheUsersChoiceWins)
{
    const char* previous = std::getenv("GALLIVM_PERF");
    const std::string saved = previous != nullptr ? previous : "";
    struct TuneCase {
        const char* asked;
        const char* own;
        const char* expected;
    };
    // Only a request of "1" sets GALLIVM_PERF, to "brilinear,rho_approx", and only when the user
    // left it unset. Each case sets or clears the variable first, so no case sees the previous
    // one's result.
    for (const auto& c : {TuneCase{"1", nullptr, "brilinear,rho_approx"}, {"1", "nopt", "nopt"}, {"4", nullptr, nullptr},
             {nullptr, nullptr, nullptr}}) {
        if (c.own != nullptr) {
            setenv("GALLIVM_PERF", c.own, 1);
        } else {
            unsetenv("GALLIVM_PERF");
        }
        Library::TuneSoftwareSampler(c.asked);
        const char* now = std::getenv("GALLIVM_PERF");
        // "unset" stands in for a null pointer on both sides, so a missing variable and an
        // expected-missing one compare equal.
        EXPECT_EQ(std::string(now != nullptr ? now : "unset"), std::string(c.expected != nullptr ? c.expected : "unset"))
            << (c.asked != nullptr ? c.asked : "unset");
    }
    if (previous != nullptr) {
        setenv("GALLIVM_PERF", saved.c_str(), 1);
    } else {
        unsetenv("GALLIVM_PERF");
    }
}

}
