// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transitions/PhotoCanvasMaker.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Rendering {

// Side of every collage canvas, pixels.
inline constexpr std::uint32_t CollageCanvasSize = 1024;

// The records of the first `wanted` photos of paths that prepare (missing and unreadable files give
// none), with the collage's canvas settings, but without their canvases: the sizes come from the
// photos' headers. A collage entry k shows canvas k mod n, so a collage of E entries shows only the
// first min(E, n) canvases of the whole list.
std::vector<PreparedPhoto> PlanCollagePhotos(std::span<const std::filesystem::path> paths, std::size_t wanted);

// The collage canvas of one photo, the same picture as when the whole list is prepared at once;
// null when the photo does not prepare. Runs on any thread.
QImage PrepareCollageCanvas(const std::filesystem::path& path);

} // namespace Rendering
