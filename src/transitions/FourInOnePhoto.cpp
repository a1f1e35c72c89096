// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/FourInOnePhoto.h"

#include "framework/GameException.h"
#include "framework/GpuHelpers.h"

#include <algorithm>
#include <cstring>

namespace Rendering {

namespace {

// The same lift towards the camera that PhotoAnimation gives its photos, applied to each cell in
// DrawCellQuad so that the cells lie where the revealed photo lay.
constexpr float Lift = 0.66f;
// With 0.9, the insets finish arriving at hold progress 0.45 and finish leaving at 1.0.
constexpr float ArrivalSpan = 0.9f;  // share of each half of the hold the insets take to move
// Share of the hold's second half during which the insets rest on their cells before leaving, here
// hold progress 0.5 to 0.55.
constexpr float DeparturePause = 0.1f;

// Marks a cell's area with its reference value, whatever lies there.
Library::DepthStencilDesc WriteStencilDesc()
{
    // Depth is neither tested nor written, so the piece marks its whole cell whatever lies in
    // front of it, and leaves no depth behind for its inset to fail against.
    Library::DepthStencilDesc desc;
    desc.DepthEnable = false;
    desc.DepthWriteAll = false;
    desc.DepthFunc = Library::ComparisonFunc::Always;
    desc.StencilEnable = true;
    // A read mask of 0 makes the comparison moot; with Replace on fail, depth-fail and pass, every
    // front-facing pixel takes the reference value.
    desc.StencilReadMask = 0x00;
    desc.StencilWriteMask = 0xFF;
    const auto replace = Library::StencilOp::Replace;
    desc.FrontFace = {replace, replace, replace, Library::ComparisonFunc::Always};
    // Back faces never pass and keep the stencil; DrawCellQuad culls them in any case.
    desc.BackFace = {Library::StencilOp::Keep, Library::StencilOp::Keep, Library::StencilOp::Keep,
        Library::ComparisonFunc::Never};
    return desc;
}

// Draws only where the stencil holds the reference value; the stencil itself stays as it is.
Library::DepthStencilDesc CompareStencilDesc()
{
    Library::DepthStencilDesc desc;
    // Unlike the piece beneath it, the inset is depth-tested and writes depth.
    desc.DepthEnable = true;
    desc.DepthWriteAll = true;
    desc.DepthFunc = Library::ComparisonFunc::LessEqual;
    desc.StencilEnable = true;
    desc.StencilReadMask = 0xFF;
    // A write mask of 0 turns the Replace ops into no-ops, so the cell's mark survives its inset;
    // only pixels whose stencil equals the reference pass.
    desc.StencilWriteMask = 0x00;
    const auto keep = Library::StencilOp::Keep;
    const auto replace = Library::StencilOp::Replace;
    desc.FrontFace = {keep, replace, replace, Library::ComparisonFunc::Equal};
    desc.BackFace = {keep, keep, keep, Library::ComparisonFunc::Never};
    return desc;
}

void CreateState(Library::GraphicsDevice& device, const Library::DepthStencilDesc& desc,
    Library::DepthStencilState& out, std::string_view message)
{
    // Any failed creation throws with the given message.
    Library::ThrowIfFailed(device.CreateDepthStencilState(desc, out), message);
}

}  // namespace

FourInOnePhoto::FourInOnePhoto(Library::Game& game, std::shared_ptr<Library::Camera> camera, float screenWidth,
    float screenHeight)
    : PhotoAnimation(game, std::move(camera), screenWidth, screenHeight)
{
    // mDepth goes into every quad that BuildCells writes. No photo exists yet, so SetGrid only
    // lays out the cells, and the quads wait for AddPhoto.
    mDepth = 0.001f;
    SetGrid(2, 2);
}

void FourInOnePhoto::SetUp()
{
    CreateCellResources();
}

void FourInOnePhoto::CreateCellResources()
{
    // The states are created once: a repeated SetUp keeps them, and DrawCells draws nothing until
    // they exist.
    if (mWriteStencilState) {
        return;
    }
    Library::GraphicsDevice& device = mGame->Device();
    CreateState(device, WriteStencilDesc(), mWriteStencilState, "CreateWriteStencilState() failed!");
    CreateState(device, CompareStencilDesc(), mCompareStencilState, "CreateCompareStencilState() failed!");
    Library::CreateDepthLessEqualState(device, mPlainDepthState);
}

void FourInOnePhoto::Render(const Library::FrameTime& frameTime)
{
    RenderPhases(frameTime);
}

int FourInOnePhoto::GetPhotoCount() const
{
    // Photo 0 is revealed, photo 1 replaces it under the insets and later leaves, and photos 2 to
    // 5 are the insets of cells 0 to 3.
    return 6;
}

float FourInOnePhoto::GetHoldTime() const
{
    // Twice the base class's hold, covering both the arrival and the departure of the insets.
    return 2.0f;
}

int FourInOnePhoto::GetEffectId() const
{
    return 5;
}

void FourInOnePhoto::SetGrid(int columns, int rows)
{
    // Clamped to at least one so that the divisions in BuildCells never divide by zero.
    mColumns = std::max(columns, 1);
    mRows = std::max(rows, 1);
    mCells = ColumnMajorCells(mColumns, mRows);
    // Without photos there is no size to build for yet; AddPhoto builds the cells later.
    if (!mPhotos.empty()) {
        BuildCells();
    }
}

void FourInOnePhoto::AddPhoto(std::shared_ptr<Library::TextureRes> texture)
{
    // Only a size not seen before rebuilds the quads; six 800 x 600 photos build once, on the
    // first.
    if (AddPhotoOfNewSize(std::move(texture), mBuiltWidth, mBuiltHeight)) {
        BuildCells();
    }
}

// From the last photo added; its texture may hold it smaller than its side.
void FourInOnePhoto::BuildCells()
{
    // Both vectors are refilled in mCells order, so index n means the same cell in mCells,
    // mPieceQuads and mInsetQuads.
    mPieceQuads.clear();
    mInsetQuads.clear();
    const Library::TextureRes& last = *mPhotos.back();
    const PhotoExtents e = ExtentsOf(last.FloatWidth, last.FloatHeight);
    // U and V are the share of the texture of side Dim that the photo fills: 800 x 600 in a 1024
    // texture gives U = 0.78125 and V = 0.5859. A Dim of 0 falls back to 1.
    const float dim = last.Dim > 0 ? static_cast<float>(last.Dim) : 1.0f;
    const float U = last.FloatWidth / dim;
    const float V = last.FloatHeight / dim;
    // Half a cell is the photo's half-extent divided by the cell count; with a half-width of 1 and
    // 2 columns, a cell is 1 wide.
    const float cx = e.hw / static_cast<float>(mColumns);
    const float cy = e.hh / static_cast<float>(mRows);
    mCellWidth = 2.0f * cx;
    mCellHeight = 2.0f * cy;
    const float du = U / static_cast<float>(mColumns);
    const float dv = V / static_cast<float>(mRows);
    // The piece samples its cell's slice of the texture; cell (1, 0) in the 800 x 600 example
    // covers u 0.39 to 0.78 and v 0 to 0.29. The inset squeezes the whole photo into the cell.
    for (const Cell& cell : mCells) {
        const float u0 = static_cast<float>(cell.column) * du;
        const float vt = static_cast<float>(cell.row) * dv;
        WriteQuad({-cx, cx, -cy, cy, u0, u0 + du, vt, vt + dv}, mDepth, mPieceQuads.emplace_back());
        WriteQuad({-cx, cx, -cy, cy, 0.0f, U, 0.0f, V}, mDepth, mInsetQuads.emplace_back());
    }
}

void FourInOnePhoto::RenderEnter(const Library::FrameTime&, float t, float)
{
    DrawPhotoQuad(0, t, false, Shared().textured);
}

void FourInOnePhoto::RenderLeave(const Library::FrameTime&, float t, float)
{
    // The second photo leaves, since it took the first one's place under the insets.
    DrawPhotoQuad(1, t, true, Shared().textured);
}

void FourInOnePhoto::RenderHold(const Library::FrameTime& frameTime, float elapsed)
{
    // Hold progress drives the insets, and the frame ring is drawn after the cells.
    DrawCells(frameTime, HoldProgress(elapsed, Times()), mFrameSpan);
    DrawFrameRing(1.0f, mFrameSpan);
}

void FourInOnePhoto::ComputeCellMatrix(Library::Float4x4& out, const Library::FrameTime&, float, int column, int row)
{
    // With 2 columns of width w, column 0 is centred at x = -w/2 and column 1 at +w/2. Row 0 lands
    // at y = +h/2, at the top, matching the texture's v = 0 in BuildCells.
    const float x = static_cast<float>(column) * mCellWidth - static_cast<float>(mColumns) * mCellWidth * 0.5f +
        mCellWidth * 0.5f;
    const float y = static_cast<float>(mRows) * mCellHeight * 0.5f - mCellHeight * static_cast<float>(row) -
        mCellHeight * 0.5f;
    out = Library::Translation(x, y, 0.0f);
}

// The insets move counter-clockwise about the photo's centre: each arrives from one neighbouring
// cell and leaves towards the other.
void FourInOnePhoto::ComputeInsetMatrix(Library::Float4x4& out, const Library::FrameTime& frameTime, float x,
    int column, int row)
{
    ComputeCellMatrix(out, frameTime, x, column, row);
    const float cw = mCellWidth;
    const float ch = mCellHeight;
    float dx = 0.0f;
    float dy = 0.0f;
    if (x <= 0.5f) {
        // j runs from 0 to 1 over hold progress 0 to 0.45. At x = 0.2, j = 0.444, so each inset
        // still sits 0.556 of a cell away from its own cell.
        const float j = 2.0f * x >= ArrivalSpan ? 1.0f : 2.0f * x / ArrivalSpan;
        const float a = 1.0f - j;
        // Once the insets have arrived, the pieces beneath switch to the second photo, hidden
        // under them.
        if (j >= 1.0f) {
            mWindowShowsSecond = true;
        }
        // Top-left arrives from top-right, bottom-left from above, top-right from below and
        // bottom-right from the left; any other cell gets no offset.
        if (column == 0 && row == 0) {
            dx = a * cw;
        } else if (column == 0 && row == 1) {
            dy = a * ch;
        } else if (column == 1 && row == 0) {
            dy = -a * ch;
        } else if (column == 1 && row == 1) {
            dx = -a * cw;
        }
    } else {
        // Throughout the second half the pieces show the second photo, which is uncovered as the
        // insets slide away.
        mWindowShowsSecond = true;
        // s spans the second half from 0 to 1; k stays 0 up to s = 0.1, then climbs to 1 at s = 1.
        // At x = 0.8, s = 0.6 and k = 0.556.
        const float s = 2.0f * x - 1.0f;
        const float k = s <= DeparturePause ? 0.0f : (s - DeparturePause) / ArrivalSpan;
        const bool firstPair = (column == 0 && row == 0) || (column == 1 && row == 1);
        // When staggered, top-left and bottom-right leave over the first half of k and the other
        // pair over the second; at k = 0.556 the two pairs stand at 1 and 0.111.
        const float kk = !mStaggeredExit ? k : firstPair ? std::min(1.0f, 2.0f * k) : std::max(0.0f, 2.0f * k - 1.0f);
        // Each inset leaves towards the next cell counter-clockwise, and the stencil hides
        // whatever crosses its own cell's edge.
        if (column == 0 && row == 0) {
            dy = -kk * ch;
        } else if (column == 0 && row == 1) {
            dx = kk * cw;
        } else if (column == 1 && row == 0) {
            dx = -kk * cw;
        } else if (column == 1 && row == 1) {
            dy = kk * ch;
        }
    }
    // The cell matrix is a pure translation held in its last row, so adding there shifts the
    // inset.
    out.m[3][0] += dx;
    out.m[3][1] += dy;
}

void FourInOnePhoto::DrawCellQuad(const std::array<TexturedVertex, 4>& quad, const Library::Float4x4& world,
    std::size_t photo)
{
    SharedPhotoObjects& shared = Shared();
    Library::DeviceContext& context = mGame->Context();
    // The shared quad's buffer is rewritten for every draw; if Map fails, the copy is skipped and
    // the previous contents are drawn.
    if (void* mapped = context.Map(shared.photoQuad.vertexBuffer, Library::MapMode::WriteDiscard)) {
        std::memcpy(mapped, quad.data(), sizeof(quad));
        context.Unmap(shared.photoQuad.vertexBuffer);
    }
    context.IASetVertexBuffers(0, &shared.photoQuad.vertexBuffer, sizeof(TexturedVertex), 0);
    // The world is the cell or inset matrix plus the lift; mWorld plays no part here.
    UploadWvp(WithViewProjection(Library::Multiply(Library::Translation(0.0f, 0.0f, Lift), world)));
    // BindPhoto falls back to photo 0 for an index past the list.
    BindPhoto(0, photo);
    context.PSSetSamplers(0, &shared.sampler);
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(shared.photoQuad.indexCount, 0, 0);
}

// Each cell's piece marks the cell in the stencil with its own value; its inset is then drawn only
// there, so that no inset ever shows outside its cell.
void FourInOnePhoto::DrawCells(const Library::FrameTime& frameTime, float x, float)
{
    SharedPhotoObjects& shared = Shared();
    // Nothing is drawn without a visible photo, the shared quad, or the states from SetUp.
    if (!HasVisiblePhoto() || !shared.photoQuad.vertexBuffer || !mWriteStencilState) {
        return;
    }
    Library::DeviceContext& context = mGame->Context();
    context.IASetPrimitiveTopology(Library::PrimitiveTopology::TriangleList);
    context.IASetInputLayout(&shared.textured.inputLayout);
    context.IASetIndexBuffer(&shared.photoQuad.indexBuffer, Library::Format::R16UInt, 0);
    context.VSSetShader(&shared.textured.vertexShader);
    context.PSSetShader(&shared.textured.pixelShader);
    // The loop is also bounded by mPieceQuads, which stays empty until the first AddPhoto.
    for (std::size_t n = 0; n < mCells.size() && n < mPieceQuads.size(); ++n) {
        const auto [column, row, unused] = mCells[n];
        // Each cell gets its own stencil value, 1 to 4 for a 2 x 2 grid. It is never 0, so
        // unmarked pixels never match.
        const auto reference = static_cast<std::uint32_t>(column + 2 * row + 1);
        // The flag is reset for each cell and then set by ComputeInsetMatrix; computing the inset
        // first is what lets the flag choose the piece's photo.
        mWindowShowsSecond = false;
        Library::Float4x4 inset;
        ComputeInsetMatrix(inset, frameTime, x, column, row);
        Library::Float4x4 cell;
        ComputeCellMatrix(cell, frameTime, x, column, row);
        // The piece is drawn first to mark the cell; the inset that follows passes only where that
        // mark is.
        context.OMSetDepthStencilState(&mWriteStencilState, reference);
        DrawCellQuad(mPieceQuads[n], cell, mWindowShowsSecond ? 1 : 0);
        if (n >= mInsetQuads.size()) {
            break;
        }
        context.OMSetDepthStencilState(&mCompareStencilState, reference);
        // Insets use photos 2 onwards, so cell n shows photo n + 2.
        DrawCellQuad(mInsetQuads[n], inset, n + 2);
    }
    // Returns to a plain depth test with stencil reference 0 for whatever is drawn next.
    context.OMSetDepthStencilState(&mPlainDepthState, 0);
}

}  // namespace Rendering
