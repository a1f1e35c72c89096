// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/PhotoAnimation.h"

#include "transitions/FrameShape.h"

#include "framework/Camera.h"
#include "framework/GameException.h"
#include "framework/GpuHelpers.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace Rendering {

namespace {

// Every photo and frame is lifted towards the camera so that, with the show camera at z = 2, the
// photos lie 1.34 units in front of it.
constexpr float Lift = 0.66f;
// Share of the frame's half-width and half-height that a fitted photo's frame ring reaches.
constexpr float FitShare = 0.9f;

// For 4:3 and wider frames this returns a zero box, which ExtentsOf treats as no box. Otherwise it
// is 90% of the view's half-size in the photo plane, 2 - 0.66 = 1.34 from the camera, less the
// frame width. A width at or below zero also sends ExtentsOf to the fixed layout.
std::array<float, 2> FitBox(float screenWidth, float screenHeight, float frameWidth)
{
    if (NarrowFrameStretch(screenWidth, screenHeight) == 1.0f) {
        return {};
    }
    const auto [halfWidth, halfHeight] = ShowViewHalfSize(screenWidth, screenHeight, ShowCameraDistance - Lift);
    return {FitShare * halfWidth - frameWidth, FitShare * halfHeight - frameWidth};
}

}  // namespace

// The fit box is fixed here from the screen size. mFrameWidth is read in the initialiser list, so
// it must be declared before mFitBox.
PhotoAnimation::PhotoAnimation(Library::Game& game, std::shared_ptr<Library::Camera> camera, float screenWidth,
    float screenHeight)
    : DrawableGameComponent(game, std::move(camera)),
      mScreenWidth(screenWidth),
      mScreenHeight(screenHeight),
      mFitBox(FitBox(screenWidth, screenHeight, mFrameWidth))
{
}

PhotoAnimation::~PhotoAnimation() = default;

int PhotoAnimation::GetPhotoCount() const
{
    return 3;
}

float PhotoAnimation::GetHoldTime() const
{
    return 1.0f;
}

void PhotoAnimation::SetLeftToRight(int value)
{
    // BuildPhotoQuad only tells zero from non-zero.
    mLeftToRight = value;
}

float PhotoAnimation::GetTotalTime() const
{
    return Times().Total();
}

void PhotoAnimation::SetPhaseTimes(float enter, float hold, float rest)
{
    mEnterTime = enter;
    mHoldTime = hold;
    mRestTime = rest;
}

void PhotoAnimation::SetMotion(int style, float start)
{
    mMotion = style;
    // Elapsed subtracts this, so every phase is timed from this show time.
    mStartTime = start;
}

void PhotoAnimation::SetEnterMode(int mode)
{
    mEnterMode = mode;
}

void PhotoAnimation::SetLeaveMode(int mode)
{
    mLeaveMode = mode;
}

PhotoExtents PhotoAnimation::Extents() const
{
    // The first photo sets the slot's extents, whatever photos follow it.
    if (mPhotos.empty()) {
        return {};
    }
    const Library::TextureRes& first = *mPhotos.front();
    return ExtentsOf(first.FloatWidth, first.FloatHeight);
}

PhotoExtents PhotoAnimation::ExtentsOf(float width, float height) const
{
    // A positive fit-box width means a frame narrower than 4:3.
    if (mFitBox[0] > 0.0f) {
        return FitPhotoExtents(width, height, mFitBox[0], mFitBox[1]);
    }
    return ComputePhotoExtents(width, height, mHalfHeightWide, mHalfHeightTall);
}

bool PhotoAnimation::HasVisiblePhoto() const
{
    if (mPhotos.empty()) {
        return false;
    }
    const Library::TextureRes& first = *mPhotos.front();
    // Only the first photo decides; later photos may lack a view.
    return first.View && first.FloatWidth > 0.0f && first.FloatHeight > 0.0f;
}

void PhotoAnimation::AddPhoto(std::shared_ptr<Library::TextureRes> texture)
{
    // Null textures and a repeat of the first photo are ignored; a repeat of any later photo is
    // added again.
    if (!texture || (!mPhotos.empty() && mPhotos.front() == texture)) {
        return;
    }
    mPhotos.push_back(std::move(texture));
    const Library::TextureRes& first = *mPhotos.front();
    // mAspect always follows the first photo: 800 x 600 gives 0.75, and a zero width gives 1.
    mAspect = first.FloatWidth > 0.0f ? first.FloatHeight / first.FloatWidth : 1.0f;
}

float PhotoAnimation::Elapsed(const Library::FrameTime& frameTime) const
{
    // The result is negative before the start time.
    return static_cast<float>(frameTime.sinceStart) - mStartTime;
}

std::optional<Library::PixelArea> PhotoAnimation::DrawnArea(const Library::FrameTime& frameTime) const
{
    const float elapsed = Elapsed(frameTime);
    // The area is empty only when the phase is Leave but LeaveProgress has no value; every other
    // case gives nullopt.
    const bool left = SelectPhase(elapsed, Times()) == Phase::Leave && !LeaveProgress(elapsed, Times());
    return left ? std::optional(Library::PixelArea{}) : std::nullopt;
}

void PhotoAnimation::RenderPhases(const Library::FrameTime& frameTime)
{
    // mWorld is reset each frame so that a glide offset never carries into the next frame or into
    // the hold.
    mWorld = Library::Identity();
    const float elapsed = Elapsed(frameTime);
    // Enter and leave pass through the mode handling below, while the hold goes straight to the
    // subclass.
    switch (SelectPhase(elapsed, Times())) {
    case Phase::Enter:
        AnimateEnter(frameTime, elapsed);
        break;
    case Phase::Hold:
        RenderHold(frameTime, elapsed);
        break;
    case Phase::Leave:
        AnimateLeave(frameTime, elapsed);
        break;
    }
}

bool PhotoAnimation::AnimateEnter(const Library::FrameTime& frameTime, float elapsed)
{
    const std::optional<float> p = EnterProgress(elapsed, Times());
    // No progress, Off, or any unknown mode draws nothing and returns false.
    if (!p || mEnterMode == static_cast<std::int32_t>(PhaseMode::Off)) {
        return false;
    }
    if (mEnterMode == static_cast<std::int32_t>(PhaseMode::Reveal)) {
        AnimateReveal(frameTime, *p);
        return true;
    }
    if (mEnterMode == static_cast<std::int32_t>(PhaseMode::Glide)) {
        // Glide moves the whole photo sideways and draws it fully revealed.
        mWorld = Library::Translation(GlideEnterOffset(*p, mLeftToRight), 0.0f, 0.0f);
        AnimateReveal(frameTime, 1.0f);
        return true;
    }
    return false;
}

bool PhotoAnimation::AnimateLeave(const Library::FrameTime& frameTime, float elapsed)
{
    const std::optional<float> p = LeaveProgress(elapsed, Times());
    if (!p || mLeaveMode == static_cast<std::int32_t>(PhaseMode::Off)) {
        return false;
    }
    if (mLeaveMode == static_cast<std::int32_t>(PhaseMode::Reveal)) {
        // Reveal mode leaves by concealing.
        AnimateConceal(frameTime, *p);
        return true;
    }
    if (mLeaveMode == static_cast<std::int32_t>(PhaseMode::Glide)) {
        mWorld = Library::Translation(GlideLeaveOffset(*p, mLeftToRight), 0.0f, 0.0f);
        AnimateConceal(frameTime, 1.0f);
        return true;
    }
    return false;
}

Library::Float4x4 PhotoAnimation::LiftedWvp() const
{
    // Row-vector order: the lift applies first, then mWorld, then the camera.
    return WithViewProjection(Library::Multiply(Library::Translation(0.0f, 0.0f, Lift), mWorld));
}

Library::Float4x4 PhotoAnimation::WithViewProjection(const Library::Float4x4& world) const
{
    // Without a camera, the world matrix is uploaded unprojected.
    return mCamera ? Library::Multiply(world, mCamera->ViewProjectionMatrix()) : world;
}

SharedPhotoObjects& PhotoAnimation::Shared()
{
    // The object is looked up once and cached; it is the same one that CreateSharedGeometry and
    // CreateSharedShaders fill for this game.
    if (!mShared) {
        mShared = SharedPhotoObjects::For(*mGame);
    }
    return *mShared;
}

void PhotoAnimation::UploadWvp(const Library::Float4x4& wvp)
{
    SharedPhotoObjects& shared = Shared();
    Library::DeviceContext& context = mGame->Context();
    // The matrix is transposed before upload. A missing buffer skips the update, but slot 0 is
    // still bound.
    const CBufferPerObject constants{Library::Transpose(wvp)};
    if (shared.constantBuffer) {
        context.UpdateSubresource(shared.constantBuffer, &constants);
    }
    context.VSSetConstantBuffers(0, &shared.constantBuffer);
}

void PhotoAnimation::BindPixelConstants(const EffectObjects& effect, std::initializer_list<const void*> blocks)
{
    Library::DeviceContext& context = mGame->Context();
    std::uint32_t slot = 0;
    // Blocks fill the effect's buffers in order from slot 0, and blocks past the effect's buffer
    // count are dropped; a caller's first block goes to b0 and its second to b1.
    for (const void* block : blocks) {
        if (slot >= effect.constantBuffers.size()) {
            break;
        }
        context.UpdateSubresource(effect.constantBuffers[slot], block);
        context.PSSetConstantBuffers(slot, &effect.constantBuffers[slot]);
        ++slot;
    }
}

void PhotoAnimation::DrawEffectQuad(
    const EffectObjects* effect, std::initializer_list<const void*> blocks, float t, bool leaving)
{
    // Photo 1 goes to pixel slot 1, and DrawPhotoQuad puts photo 0 in slot 0; with a single photo,
    // BindPhoto puts photo 0 in both.
    if (mPhotos.empty() || effect == nullptr) {
        return;
    }
    BindPixelConstants(*effect, blocks);
    BindPhoto(1, 1);
    DrawPhotoQuad(0, t, leaving, effect->shaders);
}

bool PhotoAnimation::AddPhotoOfNewSize(
    std::shared_ptr<Library::TextureRes> texture, float& builtWidth, float& builtHeight)
{
    if (!texture) {
        return false;
    }
    // The size is read before the texture moves into the list, and the base AddPhoto is named
    // directly so that a subclass override is not re-entered.
    const float width = texture->FloatWidth;
    const float height = texture->FloatHeight;
    PhotoAnimation::AddPhoto(std::move(texture));
    // Returns true only for a size that differs from the last one built, and then records it; 800
    // x 600 after 800 x 600 gives false. The size is compared even when the base class ignored the
    // texture.
    if (width == builtWidth && height == builtHeight) {
        return false;
    }
    builtWidth = width;
    builtHeight = height;
    return true;
}

void PhotoAnimation::BindPhoto(std::uint32_t slot, std::size_t index)
{
    if (mPhotos.empty()) {
        return;
    }
    // An index past the list falls back to photo 0.
    const auto& photo = mPhotos[index < mPhotos.size() ? index : 0];
    mGame->Context().PSSetShaderResources(slot, &photo->View);
}

std::array<float, 2> PhotoAnimation::TextureShare() const
{
    // The share of the texture of side Dim that the first photo fills: 800 x 600 in 1024 gives
    // 0.78125 and 0.5859. No photo, or a Dim of 0, gives the full texture.
    if (mPhotos.empty() || mPhotos.front()->Dim == 0) {
        return {1.0f, 1.0f};
    }
    const Library::TextureRes& first = *mPhotos.front();
    const auto dim = static_cast<float>(first.Dim);
    return {first.FloatWidth / dim, first.FloatHeight / dim};
}

void PhotoAnimation::BuildPhotoQuad(float t, bool leaving)
{
    if (leaving) {
        // Leaving always slides out sideways, opposite to the entry side: 0 becomes 1, and any
        // other value becomes 0.
        BuildSideRevealQuad(t, mLeftToRight == 0 ? 1 : 0);
    } else if (mMotion == static_cast<std::int32_t>(MotionStyle::Side)) {
        BuildSideRevealQuad(t, mLeftToRight);
    } else if (mMotion == static_cast<std::int32_t>(MotionStyle::Corner)) {
        BuildCornerRevealQuad(t);
    } else {
        // Motion values other than Side and Corner use the drop reveal.
        BuildDropRevealQuad(t);
    }
    if (SmoothsEdges() && FramesDrawn()) {
        // Reaches under the frame, whose inner edge then covers its share of the pixels there.
        WidenBorderEdges(mQuad, Bounds(mQuad), {}, PixelSize());
    }
}

void PhotoAnimation::DrawPhotoQuad(std::size_t index, float t, bool leaving, const PhotoShaders& shaders)
{
    SharedPhotoObjects& shared = Shared();
    FrameMesh& quad = shared.photoQuad;
    // The visibility check looks at the first photo even when drawing another.
    if (index >= mPhotos.size() || !HasVisiblePhoto() || !mPhotos[index]->View || !quad.vertexBuffer) {
        return;
    }
    // mQuad is rebuilt from t on each draw and then copied into the shared quad's buffer.
    BuildPhotoQuad(t, leaving);
    BindTexturedMesh(quad, mQuad, shaders, mPhotos[index]->View);
    Library::DeviceContext& context = mGame->Context();
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(quad.indexCount, 0, 0);
}

void PhotoAnimation::BindTexturedMesh(const FrameMesh& mesh, std::span<const TexturedVertex> vertices,
    const PhotoShaders& shaders, const Library::ShaderResourceView& picture)
{
    Library::DeviceContext& context = mGame->Context();
    context.IASetPrimitiveTopology(Library::PrimitiveTopology::TriangleList);
    context.IASetInputLayout(&shaders.inputLayout);
    context.IASetVertexBuffers(0, &mesh.vertexBuffer, sizeof(TexturedVertex), 0);
    context.IASetIndexBuffer(&mesh.indexBuffer, Library::Format::R16UInt, 0);
    context.VSSetShader(&shaders.vertexShader);
    context.PSSetShader(&shaders.pixelShader);
    // The matrix comes from mWorld, so a glide offset set by AnimateEnter or AnimateLeave moves
    // this mesh.
    UploadWvp(LiftedWvp());
    context.PSSetShaderResources(0, &picture);
    context.PSSetSamplers(0, &Shared().sampler);
    // The vertices are written last and replace the buffer's contents, so callers must stay within
    // its size: DrawQuadsOfPhoto checks this, and DrawPhotoQuad writes one quad. If Map fails, the
    // old contents are drawn.
    if (void* mapped = context.Map(mesh.vertexBuffer, Library::MapMode::WriteDiscard)) {
        std::memcpy(mapped, vertices.data(), vertices.size_bytes());
        context.Unmap(mesh.vertexBuffer);
    }
}

void PhotoAnimation::DrawQuadsOfPhoto(
    std::size_t index, std::span<const TexturedVertex> quads, const PhotoShaders& shaders)
{
    SharedPhotoObjects& shared = Shared();
    FrameMesh& mesh = shared.revealQuads;
    // Accepts between one and RevealQuadCapacity whole quads; 12 vertices make 3 quads, drawn with
    // 18 indices. A trailing partial quad is left out of the index count.
    if (quads.size() < 4 || quads.size() > RevealQuadCapacity * 4 || index >= mPhotos.size() ||
        !mPhotos[index]->View || !mesh.vertexBuffer) {
        return;
    }
    BindTexturedMesh(mesh, quads, shaders, mPhotos[index]->View);
    Library::DeviceContext& context = mGame->Context();
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(static_cast<std::uint32_t>(quads.size() / 4 * 6), 0, 0);
}

void PhotoAnimation::DrawSplitReveal(std::span<const TexturedVertex> quads, float t, bool leaving)
{
    // This is photo 1, or photo 0 when only one exists. With no photos, size - 1 wraps, index 1 is
    // chosen, and DrawQuadsOfPhoto's range check stops the draw.
    const std::size_t second = std::min<std::size_t>(1, mPhotos.size() - 1);
    DrawMarkedThenFirst([&] { DrawQuadsOfPhoto(second, quads, Shared().textured); }, t, leaving);
}

void PhotoAnimation::DrawMarkedThenFirst(const std::function<void()>& drawMarked, float t, bool leaving)
{
    // What drawMarked draws marks its pixels in the stencil; the first photo then skips them, and
    // resets the mark where it skips, so that no mark outlives the draw.
    constexpr std::uint32_t Mark = 1;
    Library::DeviceContext& context = mGame->Context();
    const Library::DeviceContext::FixedStates before = context.CurrentFixedStates();
    // Starts from the current depth settings so that only the stencil differs; the saved states
    // are restored at the end.
    Library::DepthStencilDesc mark = before.depthStencil;
    mark.StencilEnable = true;
    mark.StencilReadMask = 0xFF;
    mark.StencilWriteMask = 0xFF;
    // Pixels drawn by drawMarked that pass depth take mark 1, on both faces alike.
    mark.FrontFace = {Library::StencilOp::Keep, Library::StencilOp::Keep, Library::StencilOp::Replace,
        Library::ComparisonFunc::Always};
    mark.BackFace = mark.FrontFace;
    Library::DepthStencilDesc rest = mark;
    // Where the stencil is not 1, the first photo draws and leaves it alone; where it is 1, the
    // test fails, so the pixel is skipped and set to 0.
    rest.FrontFace = {Library::StencilOp::Zero, Library::StencilOp::Keep, Library::StencilOp::Keep,
        Library::ComparisonFunc::NotEqual};
    rest.BackFace = rest.FrontFace;
    // Both states are built on each call and live only until it returns.
    const Library::DepthStencilState marking(mark);
    const Library::DepthStencilState skipping(rest);
    context.OMSetDepthStencilState(&marking, Mark);
    drawMarked();
    context.OMSetDepthStencilState(&skipping, Mark);
    DrawPhotoQuad(0, t, leaving, Shared().textured);
    context.SetFixedStates(before);
}

void PhotoAnimation::CreateSharedGeometry(Library::Game& game)
{
    SharedPhotoObjects& shared = *SharedPhotoObjects::For(game);
    Library::GraphicsDevice& device = game.Device();
    // Six indices and four vertices per quad: the photo quad's 6 indices size a dynamic buffer for
    // 4 vertices.
    const auto create = [&device](FrameMesh& mesh, std::span<const std::uint16_t> indices) {
        mesh.indexCount = static_cast<std::uint32_t>(indices.size());
        Library::CreateIndexBuffer16(device, indices, mesh.indexBuffer);
        const auto vertexBytes = static_cast<std::uint32_t>(indices.size() / 6 * 4 * sizeof(TexturedVertex));
        Library::CreateDynamicVertexBuffer(device, vertexBytes, mesh.vertexBuffer);
    };
    constexpr auto photo = QuadIndices<1>();
    constexpr auto ring = QuadIndices<RingQuadCount>();
    constexpr auto bars = QuadIndices<BarsQuadCount>();
    constexpr auto corners = QuadIndices<CornersQuadCount>();
    create(shared.photoQuad, photo);
    create(shared.frameRing, ring);
    create(shared.frameBars, bars);
    create(shared.frameCorners, corners);
    // Holds up to RevealQuadCapacity quads, the limit DrawQuadsOfPhoto enforces.
    create(shared.revealQuads, QuadIndices<RevealQuadCapacity>());
}

void PhotoAnimation::CreateSharedShaders(Library::Game& game)
{
    SharedPhotoObjects& shared = *SharedPhotoObjects::For(game);
    Library::GraphicsDevice& device = game.Device();
    shared.textured.Create(device, "framework/Textured.frag");
    shared.smoothEdged.Create(device, "framework/TexturedSmoothEdges.frag");
    // Sized to CBufferPerObject, which UploadWvp fills, and to CEdgeBufferPerObject.
    Library::CreateConstantBuffer(device, sizeof(CBufferPerObject), shared.constantBuffer);
    Library::CreateConstantBuffer(device, sizeof(CEdgeBufferPerObject), shared.edgeBuffer);
    Library::CreatePhotoSamplerState(device, shared.sampler);
    Library::CreateAlphaBlendState(device, shared.alphaBlend);
    Library::CreateNoBlendState(device, shared.noBlend);
}

void PhotoAnimation::SetFrameTexture(Library::Game& game, const Library::TextureRes& texture)
{
    // Stored per game, and read by every animation of that game through its shared objects.
    SharedPhotoObjects::For(game)->frameTexture = texture.View;
}

void PhotoAnimation::SetFramesEnabled(Library::Game& game, bool enabled)
{
    SharedPhotoObjects::For(game)->framesEnabled = enabled;
}

bool PhotoAnimation::FramesEnabled(Library::Game& game)
{
    return SharedPhotoObjects::For(game)->framesEnabled;
}

}  // namespace Rendering
