// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/DeviceChoice.h"

#include <cstdlib>
#include <string_view>

namespace Library
{
std::vector<std::size_t> DeviceTryOrder(const std::vector<DeviceTraits>& devices, bool forceSoftware)
{
    std::vector<std::size_t> order;
    if (!forceSoftware) {
        for (std::size_t i = 0; i < devices.size(); ++i) {
            // A device that is both a render node and software is left to the second loop, so no
            // index appears twice; for {hardware, software, neither} the order is {0, 1}, or {1}
            // when forced.
            if (devices[i].renderNode && !devices[i].software) {
                order.push_back(i);
            }
        }
    }
    for (std::size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].software) {
            order.push_back(i);
        }
    }
    return order;
}

bool SoftwareDeviceForced()
{
    const char* choice = std::getenv("PELLORA_GL_DEVICE");
    // Only the exact value "software" counts; an unset variable or any other value keeps hardware
    // devices first.
    return choice != nullptr && std::string_view(choice) == "software";
}

bool SoftwareCheapWay(const char* softwareSamples)
{
    return softwareSamples != nullptr && std::string_view(softwareSamples) == "1";
}

std::uint32_t TargetSampleCount(bool softwareDevice, const char* softwareSamples)
{
    constexpr std::uint32_t FullSamples = 4;
    constexpr std::uint32_t CheapSamples = 1;
    // A software device with "1" gets 1 sample; a hardware device with "1", or a software device
    // with the variable unset, gets 4.
    return softwareDevice && SoftwareCheapWay(softwareSamples) ? CheapSamples : FullSamples;
}

std::uint32_t TargetSampleCount(bool softwareDevice)
{
    return TargetSampleCount(softwareDevice, std::getenv("PELLORA_SOFTWARE_SAMPLES"));
}

void TuneSoftwareSampler(const char* softwareSamples)
{
    if (SoftwareCheapWay(softwareSamples)) {
        // The last argument 0 keeps a GALLIVM_PERF the user has already set.
        setenv("GALLIVM_PERF", "brilinear,rho_approx", 0);
    }
}

void TuneSoftwareSampler()
{
    TuneSoftwareSampler(std::getenv("PELLORA_SOFTWARE_SAMPLES"));
}
}
