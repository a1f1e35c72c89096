// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/PrismPhoto.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Rendering {

PrismPhoto::PrismPhoto(Library::Game& game, std::shared_ptr<Library::Camera> camera, float screenWidth,
    float screenHeight)
    : TilePhoto(game, std::move(camera), screenWidth, screenHeight)
{
    // SetGrid(1, 4) starts with one column of four rows. Configure can replace this layout later.
    mDepth = 0.0f;
    mFlipForward = true;
    SetGrid(1, 4);
}

int PrismPhoto::GetPhotoCount() const
{
    return 3;
}

float PrismPhoto::GetHoldTime() const
{
    // Turning through two extra faces takes twice the hold.
    return mTwoFaces ? 2.0f : 1.0f;
}

int PrismPhoto::GetEffectId() const
{
    return 17;
}

void PrismPhoto::Configure(const StripLayout& layout)
{
    mStripAxis = layout.stripAxis;
    // The strip count is clamped to at least 1, so the tile size divisions and n - 1 stay
    // meaningful.
    mStripCount = std::max(layout.stripCount, 1);
    mFlipForward = layout.flipForward;
    mTwoFaces = layout.twoFaces;
    mReverseOrder = layout.reverseOrder;
    ApplyStripLayout();
    SetGrid(mColumns, mRows);
}

void PrismPhoto::ApplyStripLayout()
{
    // Axis 1 stacks the strips as rows; any other value sets them side by side as columns.
    mColumns = mStripAxis == 1 ? 1 : mStripCount;
    mRows = mStripAxis == 1 ? mStripCount : 1;
}

// +120 or -240 degrees bring the second photo's face to the front, -120 or +240 the third's.
std::size_t PrismPhoto::PhotoInFront() const
{
    // For example, forward with one face turns +120 degrees, so photo 1 (the second) is in front.
    // Backward with two faces turns -240 degrees, which also gives 1. The other two cases give 2.
    return mFlipForward == mTwoFaces ? 2 : 1;
}

void PrismPhoto::BuildPieces()
{
    ApplyStripLayout();
    mPieceVertices.clear();
    // Three faces of two triangles each, with three indices per triangle.
    mPieceIndexCount = 18;
    mVerticesPerPiece = StripVertexCount;
    const PieceGrid grid = Grid();
    // For example, hw 1 split into 4 columns gives tiles 0.5 wide; BuildPieces must run before
    // ComputePieceMatrix reads these sizes.
    mTileWidth = 2.0f * grid.extents.hw / static_cast<float>(mColumns);
    mTileHeight = 2.0f * grid.extents.hh / static_cast<float>(mRows);
    for (int n = 0; n < mStripCount; ++n) {
        const auto strip = BuildStripPiece(grid, n, mStripAxis);
        mPieceVertices.insert(mPieceVertices.end(), strip.begin(), strip.end());
    }
}

void PrismPhoto::ComputePieceMatrix(Library::Float4x4& out, const Library::FrameTime&, float x, int column, int row)
{
    out = PiecePlacement(column, row);
    const int n = mStripCount;
    const bool aboutX = mStripAxis == 1;
    const int index = aboutX ? row : column;
    const int r = mReverseOrder ? n - index - 1 : index;
    const float s = mStagger;
    // Start times are spread evenly across the stagger. For example, n 4 and s 0.3 give delays 0,
    // 0.1, 0.2 and 0.3. Each strip turns over 1 - s, so the last one finishes exactly at x = 1.
    const float delay = n > 1 ? static_cast<float>(r) * s / static_cast<float>(n - 1) : 0.0f;
    // Until its delay has passed, a strip keeps its placement unturned.
    if (x < delay) {
        return;
    }
    const float e = std::min(1.0f, (x - delay) / (1.0f - s));
    // A turn of 120 degrees shows the next face; 240 degrees shows the face after that.
    const float turn = (mTwoFaces ? 4.0f : 2.0f) * std::numbers::pi_v<float> / 3.0f;
    const float angle = (mFlipForward ? 1.0f : -1.0f) * e * turn;
    // The strip turns about its centre line, which lies this far behind its front face.
    const float axisDepth = (aboutX ? mTileHeight : mTileWidth) / 2.0f * std::tan(std::numbers::pi_v<float> / 6.0f);
    const Library::Float4x4 rotation = aboutX ? Library::RotationX(angle) : Library::RotationY(angle);
    const Library::Float4x4 turned = Library::Multiply(
        Library::Multiply(Library::Translation(0.0f, 0.0f, axisDepth), rotation), Library::Translation(0.0f, 0.0f, -axisDepth));
    // Combines the turn with the strip's placement in the grid.
    out = Library::Multiply(turned, out);
}

}  // namespace Rendering
