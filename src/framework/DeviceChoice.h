// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Library
{
// What EGL tells of one device it lists, enough to rank it.
struct DeviceTraits
{
    bool renderNode = false; // the device has a DRM render node: a real graphics chip
    bool software = false;   // Mesa's CPU rasterizer (EGL_MESA_device_software)
};

// The order in which the listed devices are tried: hardware ones first, in the listed order, then
// the software ones; a device that is neither stays out. forceSoftware keeps only the software
// ones (PELLORA_GL_DEVICE=software).
std::vector<std::size_t> DeviceTryOrder(const std::vector<DeviceTraits>& devices, bool forceSoftware);

// Whether the environment asks for the software rasterizer (PELLORA_GL_DEVICE=software).
bool SoftwareDeviceForced();

// Samples per pixel of the game's targets: four, unless the device is the software rasterizer and
// PELLORA_SOFTWARE_SAMPLES is 1. There every sample costs CPU time, so the cheap way draws one sample
// per pixel and the ribbons smooth their edges in their shaders; photo edges are left hard, which
// keeps its pictures within an SSIM of 0.999 of the full way's, but some frames' PSNR falls to about
// 40 dB, so the full way stays the default. (Two samples are drawn as four by that rasterizer.)
std::uint32_t TargetSampleCount(bool softwareDevice, const char* softwareSamples);
// The same for the environment's PELLORA_SOFTWARE_SAMPLES.
std::uint32_t TargetSampleCount(bool softwareDevice);
}
