// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/SineWave.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/GameException.h"
#include "framework/GpuHelpers.h"
#include "show/MeshBinding.h"

#include <algorithm>

namespace Rendering {

namespace {

// The ribbon's centre line lies one eighth of the picture's height above its bottom edge.
constexpr float CentreLine = -0.75f;

// Each vertex is four floats of position followed by four floats of colour, appended right after
// it. SetUp ties this layout to the vertex shader, so a change here has to be made in the shader's
// inputs as well.
const std::array<Library::InputElementDesc, 2> VertexLayout = {{
    {"POSITION", 0, Library::Format::R32G32B32A32Float, 0, 0},
    {"COLOR", 0, Library::Format::R32G32B32A32Float, 0, Library::AppendAlignedElement},
}};

} // namespace

// The height is clamped to at least 1 so that a zero height cannot divide by zero. For example,
// 1920 by 1080 gives an aspect of 1.778, which puts the centre line at -0.75 / 1.778 = -0.422.
SineWave::SineWave(Library::Game& game, std::shared_ptr<Library::Camera> camera, float width, float height,
    float phaseSpeed, bool breathing, bool travelling, float depth, float fadeStartAlpha, float fadeTime,
    float phaseOffset, float endTime)
    : DrawableGameComponent(game, std::move(camera)),
      mAspect(width / std::max(height, 1.0f)),
      mDepth(depth),
      mMotion{phaseSpeed, breathing, travelling, fadeStartAlpha, fadeTime, phaseOffset, endTime}
{
}

void SineWave::SetUp()
{
    // This check runs before any GPU object is made. Any colours beyond the first four are ignored
    // by the copy at the end.
    if (mColors.size() < mColorParams.colors.size()) {
        throw Library::GameException("SineWave needs four colours.", Library::ResultFail);
    }
    auto& device = mGame->Device();
    // The strip is built once, from mColumns columns at the wave's depth. Its index count is kept
    // for the draw, and the indices are 16-bit.
    const auto strip = BuildWaveStrip(mColumns, mDepth);
    mIndexCount = static_cast<std::uint32_t>(strip.indices.size());
    Library::CreateIndexBuffer16(device, strip.indices, mIndexBuffer);
    Library::CreateStaticVertexBuffer(device, strip.vertices.data(),
        static_cast<std::uint32_t>(strip.vertices.size() * sizeof(WaveVertex)), mVertexBuffer);
    Library::CreateVertexShader(device, "show/SineWave.vert", mVertexShader);
    Library::CreatePixelShader(device, "show/SineWave.frag", mPixelShader);
    Library::CreateInputLayout(device, VertexLayout, mVertexShader, mInputLayout);
    // The five blocks are created in slot order. Render binds mConstantBuffers[i] to vertex-shader
    // slot i, so their order must match the shader's.
    Library::CreateConstantBuffer(device, sizeof(CBufferPerObject), mConstantBuffers[0]);
    Library::CreateConstantBuffer(device, sizeof(CColorBufferPerObject), mConstantBuffers[1]);
    Library::CreateConstantBuffer(device, sizeof(CInfoBufferPerObject), mConstantBuffers[2]);
    Library::CreateConstantBuffer(device, sizeof(CAlphaBufferPerObject), mConstantBuffers[3]);
    Library::CreateConstantBuffer(device, sizeof(CEdgeBufferPerObject), mConstantBuffers[4]);
    Library::CreateAlphaBlendState(device, mAlphaBlend);
    Library::CreateNoBlendState(device, mNoBlend);
    std::copy_n(mColors.begin(), mColorParams.colors.size(), mColorParams.colors.begin());
}

// Wherever the wave stands: its sway at full amplitude, and the pixel by which it widens itself.
std::optional<Library::PixelArea> SineWave::DrawnArea(const Library::FrameTime&) const
{
    // Without a camera nothing can be projected, so no area is reported.
    if (!mCamera) {
        return std::nullopt;
    }
    constexpr int Margin = 2;
    const float centre = CentreLine / mAspect;
    return Library::ProjectedArea({-1.0f, centre - RibbonThickness - RibbonSway, mDepth},
        {1.0f, centre + RibbonSway, mDepth}, mCamera->ViewProjectionMatrix(), mGame->GetViewport(), Margin);
}

void SineWave::Render(const Library::FrameTime& frameTime)
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    // The wave's clock starts at its first Render call, not at show time 0. Its fade and its end
    // time therefore count from the first frame it was asked to draw.
    if (!mStarted) {
        mStarted = true;
        mStartTime = t;
    }
    const WaveFrame frame = ComputeWaveFrame(mMotion, t - mStartTime);
    // Nothing is drawn once the motion says the wave is hidden, or before SetUp has made the
    // buffers.
    if (!frame.drawn || !mVertexBuffer) {
        return;
    }
    mInfo.s_shift = frame.shift;
    mInfo.amp = frame.amp;
    mInfo.s_running_time = frame.runningTime;
    mAlpha.s_alpha[0] = frame.alpha;

    auto& context = mGame->Context();
    BindIndexedMesh(context, mInputLayout, mVertexBuffer, sizeof(WaveVertex), mIndexBuffer, mVertexShader, mPixelShader);
    // The strip is moved down to the centre line and transposed for the shader's matrix layout.
    const auto world = Library::Translation(0.0f, CentreLine / mAspect, 0.0f);
    const CBufferPerObject transformation{Library::Transpose(Library::Multiply(world, mCamera->ViewProjectionMatrix()))};
    context.UpdateSubresource(mConstantBuffers[0], &transformation);
    context.UpdateSubresource(mConstantBuffers[1], &mColorParams);
    context.UpdateSubresource(mConstantBuffers[2], &mInfo);
    context.UpdateSubresource(mConstantBuffers[3], &mAlpha);
    // Edge smoothing is used only on a single-sample target. The edge value is one pixel's height
    // in clip space, whose height is 2 units: at 1080 rows that is 2 / 1080 = 0.00185.
    const bool smoothEdges = mGame->SampleCount() == 1 && mGame->ScreenHeight() != 0;
    const CEdgeBufferPerObject edge{
        {smoothEdges ? 2.0f / static_cast<float>(mGame->ScreenHeight()) : 0.0f, RibbonThickness, 0.0f, 0.0f}};
    context.UpdateSubresource(mConstantBuffers[4], &edge);
    for (std::uint32_t slot = 0; slot < mConstantBuffers.size(); ++slot) {
        context.VSSetConstantBuffers(slot, &mConstantBuffers[slot]);
    }
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCw);
    // Alpha blending is switched on only for the smoothed draw. It is set back to no blending
    // afterwards, so components drawn later stay opaque.
    if (smoothEdges) {
        context.OMSetBlendState(&mAlphaBlend);
    }
    context.DrawIndexed(mIndexCount, 0, 0);
    if (smoothEdges) {
        context.OMSetBlendState(&mNoBlend);
    }
}

} // namespace Rendering
