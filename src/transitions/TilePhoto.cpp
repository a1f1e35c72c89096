// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/TilePhoto.h"

#include "framework/Camera.h"
#include "framework/GpuHelpers.h"

#include <algorithm>
#include <cstring>
#include <numbers>

namespace Rendering {

namespace {

// Every piece is translated this far along z before mWorld is applied.
constexpr float Lift = 0.66f;
// The first two quads of a piece, drawn alone while the piece lies flat.
constexpr std::uint32_t FrontAndBackIndexCount = 12;

// Matches FacedVertex: a four-float position, two texture coordinates and the integer photo number
// that DrawFaces reads per face.
constexpr std::array<Library::InputElementDesc, 3> FacedVertexLayout{{
    {"POSITION", 0, Library::Format::R32G32B32A32Float, 0, 0},
    {"TEXCOORD", 0, Library::Format::R32G32Float, 0, Library::AppendAlignedElement},
    {"FRONTBACK", 0, Library::Format::R32SInt, 0, Library::AppendAlignedElement},
}};
constexpr std::array<Library::InputElementDesc, 1> PositionLayout{{
    {"POSITION", 0, Library::Format::R32G32B32A32Float, 0, 0},
}};

// i / (n - 1), or 0 for a single piece.
float Share(int i, int n)
{
    // For example, Share(3, 4) is 1 and Share(0, 1) is 0, so a single row or column never divides
    // by zero.
    return n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
}

}  // namespace

TilePhoto::TilePhoto(Library::Game& game, std::shared_ptr<Library::Camera> camera, float screenWidth,
    float screenHeight)
    : PhotoAnimation(game, std::move(camera), screenWidth, screenHeight)
{
    mDepth = 0.001f;
    // No photos exist yet, so this only fills mCells.
    SetGrid(4, 4);
}

void TilePhoto::SetUp()
{
    SharedPhotoObjects& shared = Shared();
    Library::GraphicsDevice& device = mGame->Device();
    shared.CreatePieceMeshes(device);
    // The pointer points into the shared std::map, whose nodes do not move on later insertions, so
    // the pointer stays usable while the set lives.
    if (mBackingShaders == nullptr) {
        mBackingShaders = &shared.Shaders(device, "transitions/Backing.vert", "transitions/Black.frag", PositionLayout);
    }
    CreateFaceShaders();
}

void TilePhoto::CreateFaceShaders()
{
    // Both pointers are set together, so one test covers both.
    if (mFaceShaders == nullptr) {
        mFaceShaders =
            &Shared().Shaders(mGame->Device(), "transitions/Faced.vert", "transitions/PieceFace.frag", FacedVertexLayout);
        mSideShaders =
            &Shared().Shaders(mGame->Device(), "transitions/Faced.vert", "transitions/PieceSide.frag", FacedVertexLayout);
    }
}

void TilePhoto::Render(const Library::FrameTime& frameTime)
{
    RenderPhases(frameTime);
}

int TilePhoto::GetPhotoCount() const
{
    return 2;
}

float TilePhoto::GetHoldTime() const
{
    return 1.0f;
}

int TilePhoto::GetEffectId() const
{
    return 22;
}

void TilePhoto::SetGrid(int columns, int rows)
{
    // Clamped to at least 1, so the tile sizes in BuildPieces and Share never divide by zero.
    mColumns = std::max(columns, 1);
    mRows = std::max(rows, 1);
    mCells = ColumnMajorCells(mColumns, mRows);
    if (!mPhotos.empty()) {
        BuildPieces();
    }
}

void TilePhoto::AddPhoto(std::shared_ptr<Library::TextureRes> texture)
{
    // When this returns false, neither the pieces nor the backing are rebuilt.
    if (!AddPhotoOfNewSize(std::move(texture), mBuiltWidth, mBuiltHeight)) {
        return;
    }
    BuildPieces();
    // BuildBacking ignores photo indices above 2.
    BuildBacking(mPhotos.size() - 1);
}

PieceGrid TilePhoto::Grid() const
{
    PieceGrid grid;
    grid.columns = mColumns;
    grid.rows = mRows;
    grid.extents = ExtentsOf(mBuiltWidth, mBuiltHeight);
    grid.z = mDepth;
    return grid;
}

void TilePhoto::BuildPieces()
{
    mPieceVertices.clear();
    // 36 indices make six quads per piece.
    mPieceIndexCount = 36;
    mVerticesPerPiece = TileVertexCount;
    // Any other axis leaves mPieceVertices empty, so PieceCount is 0 and DrawPieces draws nothing.
    if (mFlipAxis != 0 && mFlipAxis != 1) {
        return;
    }
    const PieceGrid grid = Grid();
    // For example, a half-width of 1 over 4 columns gives tiles 0.5 wide.
    mTileWidth = 2.0f * grid.extents.hw / static_cast<float>(mColumns);
    mTileHeight = 2.0f * grid.extents.hh / static_cast<float>(mRows);
    // Vertices are appended in mCells order, so piece n belongs to mCells[n].
    for (const Cell& cell : mCells) {
        const auto piece = BuildTilePiece(grid, cell.column, cell.row, mFlipAxis);
        mPieceVertices.insert(mPieceVertices.end(), piece.begin(), piece.end());
    }
}

void TilePhoto::BuildBacking(std::size_t photoIndex)
{
    if (photoIndex > 2) {
        return;
    }
    mBackingIndexCount = 30;
    mBacking = BuildBackingBox(Grid().extents, mBackDepth);
}

std::span<const FacedVertex> TilePhoto::PieceVertices(std::size_t n) const
{
    // An index out of range yields an empty span rather than reading past the vector.
    if (n >= PieceCount()) {
        return {};
    }
    return std::span<const FacedVertex>(mPieceVertices).subspan(n * mVerticesPerPiece, mVerticesPerPiece);
}

std::size_t TilePhoto::PhotoInFront() const
{
    return 1;
}

void TilePhoto::RenderEnter(const Library::FrameTime&, float t, float)
{
    DrawPhotoQuad(0, t, false, Shared().textured);
}

void TilePhoto::RenderLeave(const Library::FrameTime&, float t, float)
{
    DrawPhotoQuad(PhotoInFront(), t, true, Shared().textured);
}

void TilePhoto::RenderHold(const Library::FrameTime& frameTime, float elapsed)
{
    DrawFrameRing(1.0f, mFrameSpan);
    const float x = HoldProgress(elapsed, Times());
    // On the software rasterizer the pieces go first: where they cover the backing, its pixels then
    // fail the depth test before they are shaded. With more samples a pixel the backing stays first,
    // so that it meets the frame ring at its very depth as it always did.
    const bool backingFirst = !SmoothsEdges();
    // The backing is drawn only while frames are enabled, before or after the pieces as chosen
    // above.
    if (Shared().framesEnabled && backingFirst) {
        DrawBacking(false);
    }
    DrawPieces(frameTime, x, mFrameSpan);
    if (Shared().framesEnabled && !backingFirst) {
        DrawBacking(true);
    }
}

Library::Float4x4 TilePhoto::PiecePlacement(int column, int row) const
{
    // Cell centres measured from the grid's middle. With 4 columns 0.5 wide, column 0 gives 0.25 -
    // 1 = -0.75. Row 0 gives +0.75, so row 0 is at the top.
    const float x = mTileWidth * (static_cast<float>(column) + 0.5f) - static_cast<float>(mColumns) * mTileWidth / 2.0f;
    const float y = static_cast<float>(mRows) * mTileHeight / 2.0f - mTileHeight * (static_cast<float>(row) + 0.5f);
    return Library::Multiply(Library::Translation(x, y, Lift), mWorld);
}

void TilePhoto::ComputePieceMatrix(Library::Float4x4& out, const Library::FrameTime&, float x, int column, int row)
{
    out = PiecePlacement(column, row);
    const float s = mStagger;
    const bool aboutX = mFlipAxis == 0;
    // The axis the tiles turn about sets the main stagger, and the other index adds 0.6 of it.
    // With stagger 0.6 on a 4×4 grid, the last cell starts at 0.6 + 0.36 = 0.96.
    const float delay = aboutX ? s * Share(row, mRows) + 0.6f * s * Share(column, mColumns)
                               : s * Share(column, mColumns) + 0.6f * s * Share(row, mRows);
    // Before its start a piece keeps its placement unturned, and mFlat stays as the caller set it.
    if (x < delay) {
        return;
    }
    // The divisor 1 - 1.6·s is what remains after the largest delay, 1.6·s. So the last piece
    // reaches f = 1 exactly at x = 1. With s = 0.6 it turns over the last 0.04 of the hold.
    const float f = std::min(1.0f, (x - delay) / (1.0f - 1.6f * s));
    // Within 1 % of either end the piece counts as flat, and DrawPieces then draws only its first
    // two quads.
    if (f > 0.99f || f < 0.01f) {
        mFlat = true;
    }
    // f = 1 is a half turn of pi radians. mFlipForward picks the sense of the turn.
    const float angle = (mFlipForward ? 1.0f : -1.0f) * f * std::numbers::pi_v<float>;
    out = Library::Multiply(aboutX ? Library::RotationX(angle) : Library::RotationY(angle), out);
}

void TilePhoto::DrawBacking(bool behindPieces)
{
    SharedPhotoObjects& shared = Shared();
    // Nothing is drawn before the shaders, the backing geometry and the shared buffer exist, or
    // while no photo is visible.
    if (mBackingShaders == nullptr || mBackingIndexCount == 0 || !shared.backing.vertexBuffer || !HasVisiblePhoto()) {
        return;
    }
    Library::DeviceContext& context = mGame->Context();
    context.IASetPrimitiveTopology(Library::PrimitiveTopology::TriangleList);
    context.IASetInputLayout(&mBackingShaders->inputLayout);
    context.IASetVertexBuffers(0, &shared.backing.vertexBuffer, sizeof(mBacking[0]), 0);
    context.IASetIndexBuffer(&shared.backing.indexBuffer, Library::Format::R16UInt, 0);
    context.VSSetShader(&mBackingShaders->vertexShader);
    context.PSSetShader(&mBackingShaders->pixelShader);
    UploadWvp(LiftedWvp());
    // The buffer is shared with every other transition of the context, so the whole box is written
    // again before each draw.
    if (void* mapped = context.Map(shared.backing.vertexBuffer, Library::MapMode::WriteDiscard)) {
        std::memcpy(mapped, mBacking.data(), sizeof(mBacking));
        context.Unmap(shared.backing.vertexBuffer);
    }
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCw);
    if (!behindPieces) {
        context.DrawIndexed(mBackingIndexCount, 0, 0);
        return;
    }
    // Drawn after the pieces, it must still lose where a piece lies at its very depth, as it did
    // when the pieces were drawn over it.
    const Library::DeviceContext::FixedStates before = context.CurrentFixedStates();
    Library::DepthStencilDesc behind = before.depthStencil;
    behind.DepthFunc = Library::ComparisonFunc::Less;
    const Library::DepthStencilState lessDeep(behind);
    context.OMSetDepthStencilState(&lessDeep, before.stencilRef);
    context.DrawIndexed(mBackingIndexCount, 0, 0);
    context.SetFixedStates(before);
}

void TilePhoto::DrawPieces(const Library::FrameTime& frameTime, float x, float)
{
    SharedPhotoObjects& shared = Shared();
    if (mFaceShaders == nullptr || !shared.piece.vertexBuffer || !HasVisiblePhoto()) {
        return;
    }
    Library::DeviceContext& context = mGame->Context();
    context.IASetPrimitiveTopology(Library::PrimitiveTopology::TriangleList);
    context.IASetInputLayout(&mFaceShaders->inputLayout);
    context.IASetIndexBuffer(&shared.piece.indexBuffer, Library::Format::R16UInt, 0);
    context.VSSetShader(&mFaceShaders->vertexShader);
    context.PSSetSamplers(0, &shared.sampler);
    const std::array<float, 4> blendFactor{};
    // Bounded by both counts, so a grid changed without rebuilt pieces never indexes past either.
    for (std::size_t n = 0; n < mCells.size() && n < PieceCount(); ++n) {
        const auto vertices = PieceVertices(n);
        // The shared buffer holds one piece, so each piece is uploaded just before its own draw.
        if (void* mapped = context.Map(shared.piece.vertexBuffer, Library::MapMode::WriteDiscard)) {
            std::memcpy(mapped, vertices.data(), vertices.size_bytes());
            context.Unmap(shared.piece.vertexBuffer);
        }
        context.IASetVertexBuffers(0, &shared.piece.vertexBuffer, sizeof(FacedVertex), 0);
        // Reset before each piece, so the flag read below describes this piece only.
        mFlat = false;
        Library::Float4x4 world;
        ComputePieceMatrix(world, frameTime, x, mCells[n].column, mCells[n].row);
        UploadWvp(WithViewProjection(world));
        context.OMSetBlendState(&shared.noBlend, blendFactor, 0xFFFFFFFFu);
        context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
        DrawFaces(vertices, mFlat ? FrontAndBackIndexCount : mPieceIndexCount);
    }
}

void TilePhoto::DrawFaces(std::span<const FacedVertex> vertices, std::uint32_t indexCount)
{
    // Faces are quads: four vertices, six indices, one photo number (1 for the first photo, 0 or
    // less for none). Drawn in their order, the runs give the very pixels of a single draw.
    constexpr std::uint32_t IndicesPerFace = 6;
    constexpr std::size_t VerticesPerFace = 4;
    // For example, 12 indices over a 24-vertex piece give min(2, 6) = 2 faces.
    const auto faces = static_cast<std::uint32_t>(
        std::min<std::size_t>(indexCount / IndicesPerFace, vertices.size() / VerticesPerFace));
    const auto photoOf = [&](std::uint32_t face) { return vertices[face * VerticesPerFace].frontBack; };
    Library::DeviceContext& context = mGame->Context();
    const auto photoCount = static_cast<std::int32_t>(GetPhotoCount());
    // Consecutive faces with the same photo number form one draw. With numbers 1, 2, 0, 0, 0, 0
    // there are three draws: face 0 with photo 1, face 1 with photo 2, and faces 2 to 5 with the
    // side shader.
    for (std::uint32_t first = 0; first < faces;) {
        const std::int32_t photo = photoOf(first);
        std::uint32_t end = first + 1;
        while (end < faces && photoOf(end) == photo) {
            ++end;
        }
        // Numbers outside 1..GetPhotoCount() bind no texture and use the side shader.
        const bool showsPhoto = photo >= 1 && photo <= photoCount;
        if (showsPhoto) {
            BindPhoto(0, static_cast<std::size_t>(photo - 1));
        }
        context.PSSetShader(showsPhoto ? &mFaceShaders->pixelShader : &mSideShaders->pixelShader);
        // The start index is first·6 and the base vertex is 0, because the indices address the
        // whole piece.
        context.DrawIndexed((end - first) * IndicesPerFace, first * IndicesPerFace, 0);
        first = end;
    }
}

}  // namespace Rendering
