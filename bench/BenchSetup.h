// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DeviceChoice.h"

#include <cstdlib>

namespace Bench {

// What each benchmark does first in main, before any other thread may read the environment: tunes
// the software rasterizer's sampler as the programs do, and needs no display unless one is asked for.
inline void PrepareProcess()
{
    Library::TuneSoftwareSampler();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
}

} // namespace Bench
