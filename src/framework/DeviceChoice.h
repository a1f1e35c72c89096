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

// Whether the software rasterizer draws the cheap way, as PELLORA_SOFTWARE_SAMPLES asks: "1" does.
bool SoftwareCheapWay(const char* softwareSamples);

// Samples per pixel of the game's targets: four, unless the device is the software rasterizer and
// it draws the cheap way. There every sample costs CPU time, so the cheap way draws one sample
// per pixel and the ribbons smooth their edges in their shaders; photo edges are left hard, which
// keeps its pictures within an SSIM of 0.997 of the full way's, but some frames' PSNR falls to about
// 38 dB, so the full way stays the default. (Two samples are drawn as four by that rasterizer.)
std::uint32_t TargetSampleCount(bool softwareDevice, const char* softwareSamples);
// The same for the environment's PELLORA_SOFTWARE_SAMPLES.
std::uint32_t TargetSampleCount(bool softwareDevice);

// The software rasterizer's texture sampler, tuned for the cheap way: it blends two mip levels only
// near where one gives way to the next and estimates the level with fewer derivatives, which takes
// about a third off the cost of a photo's pixels. Only that rasterizer reads the setting, once, when
// its first display is made; a choice of the user's own is kept.
void TuneSoftwareSampler(const char* softwareSamples);
// The same for the environment's PELLORA_SOFTWARE_SAMPLES. Call it first thing in main, before any
// other thread may read the environment.
void TuneSoftwareSampler();
}
