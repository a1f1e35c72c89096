// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/CollagePreparation.h"

namespace Rendering {

namespace {

// The plan and each single canvas use these settings, so a canvas prepared alone matches its place
// in the list.
PhotoCanvasMaker CollageCanvasMaker()
{
    PhotoCanvasMaker maker;
    maker.canvasSize = static_cast<float>(CollageCanvasSize);
    maker.blurRadius = 1;
    maker.margin = 0.0f;
    maker.borderWidth = 24.0f;
    maker.blurEnabled = true;
    maker.cornerShading = true;
    return maker;
}

} // namespace

std::vector<PreparedPhoto> PlanCollagePhotos(std::span<const std::filesystem::path> paths, std::size_t wanted)
{
    const PhotoCanvasMaker maker = CollageCanvasMaker();
    std::vector<PreparedPhoto> planned;
    // Photos that do not plan are skipped without counting: wanted 2 and paths a, unreadable, b, c
    // give a and b.
    for (auto next = paths.begin(); planned.size() < wanted && next != paths.end(); ++next) {
        PreparedPhoto record;
        if (maker.PlanPhoto(*next, record)) {
            planned.push_back(std::move(record));
        }
    }
    return planned;
}

QImage PrepareCollageCanvas(const std::filesystem::path& path)
{
    PhotoCanvasMaker maker = CollageCanvasMaker();
    maker.photoPaths = {path};
    maker.prepare();
    // No result gives a null image.
    return maker.results.empty() ? QImage() : maker.results.front().bitmap;
}

} // namespace Rendering
