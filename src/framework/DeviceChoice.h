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

// Whether the software rasterizer draws the cheap way, as PELLORA_SOFTWARE_SAMPLES leaves it: all
// but "4" do.
bool SoftwareCheapWay(const char* softwareSamples);

// Samples per pixel of the game's targets: four on a hardware device; one on the software
// rasterizer, unless PELLORA_SOFTWARE_SAMPLES is 4. There every sample costs CPU time, so it draws
// one sample per pixel and the meshes with edges that show (ribbons, photos with their frames,
// collage cards) cover their border pixels in their shaders, counted at the points a four-sample
// pixel is sampled at: at 1920x1080 its pictures stay within a luma PSNR of 55 dB and an SSIM of
// 0.9998 of the full way's, which the tests keep checking with four. (Two samples are drawn as four
// by that rasterizer.)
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
