// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/Black.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/GpuHelpers.h"
#include "show/MeshBinding.h"
#include "show/OverlayLayout.h"
#include "transitions/PhotoGeometry.h"

#include <pellora_resources.h>

#include <QImage>

#include <algorithm>

namespace Rendering {

namespace {

// Depth of the band quad in world units, applied as a translation in Render.
constexpr float BandDepth = 0.66f; // in front of the ribbons
constexpr auto BandIndices = QuadIndices<1>();

// The ramp picture's rows from the top as "show/BlackBandRows.frag" reads them (its red, 0 for
// black to 1 for white); none when the picture has another height.
std::optional<Black::CRampRows> RampRows(std::span<const unsigned char> picture)
{
    // A picture that does not decode gives a null image of width 0, which the check below turns
    // into no rows.
    const QImage ramp = QImage::fromData(picture.data(), static_cast<int>(picture.size()));
    Black::CRampRows rows{};
    if (ramp.width() < 1 || ramp.height() != static_cast<int>(rows.Rows.size())) {
        return std::nullopt;
    }
    for (std::size_t y = 0; y < rows.Rows.size(); ++y) {
        // Only column 0 and the red channel are read, scaled from 0..255 to 0..1.
        rows.Rows[y] = static_cast<float>(qRed(ramp.pixel(0, static_cast<int>(y)))) / 255.0f;
    }
    return rows;
}

} // namespace

// The ramp texture is loaded here, before SetUp, for the sampling shader.
Black::Black(Library::Game& game, std::shared_ptr<Library::Camera> camera, int width, int height)
    : DrawableGameComponent(game, std::move(camera)),
      mWidth(width),
      mHeight(height)
{
    mBandTexture.LoadFromMemory(mGame->Device(), Pellora::Resources::Find(Pellora::Resources::GreyRamp));
}

void Black::SetUp()
{
    auto& device = mGame->Device();
    Library::CreateVertexShader(device, "framework/Textured.vert", mVertexShader);
    // With one sample per pixel the device is the software one, where reading the ramp's rows from
    // constants costs a good deal less than sampling the picture, for the same values.
    const std::optional<CRampRows> rows = mGame->SampleCount() == 1
        ? RampRows(Pellora::Resources::Find(Pellora::Resources::GreyRamp))
        : std::nullopt;
    if (rows) {
        Library::CreateConstantBuffer(device, sizeof(CRampRows), mRampRows);
        // The rows never change, so they are uploaded once here and only bound in Render.
        mGame->Context().UpdateSubresource(mRampRows, &*rows);
    }
    // The shader chosen here and the resource bound in Render both follow whether mRampRows
    // exists, so the two stay matched.
    Library::CreatePixelShader(device, rows ? "show/BlackBandRows.frag" : "show/BlackBand.frag", mPixelShader);
    Library::CreateInputLayout(device, Library::TexturedVertexLayout, mVertexShader, mInputLayout);
    std::array<TexturedVertex, 4> vertices{};
    // DrawnArea computes the same corners with the same arguments, so the area it reports matches
    // the quad built here.
    const auto corners = BandQuad(static_cast<float>(std::max(mWidth, 1)), static_cast<float>(mHeight));
    std::transform(corners.begin(), corners.end(), vertices.begin(),
        [](const BandCorner& corner) { return TexturedVertex{corner.position, corner.texcoord}; });
    Library::CreateStaticVertexBuffer(device, vertices.data(), sizeof(vertices), mVertexBuffer);
    mIndexCount = static_cast<std::uint32_t>(BandIndices.size());
    Library::CreateIndexBuffer16(device, BandIndices, mIndexBuffer);
    Library::CreateConstantBuffer(device, sizeof(CBufferPerObject), mConstantBuffer);
    Library::CreateSamplerState(device, mSampler);
    Library::CreateAlphaBlendState(device, mAlphaBlend);
    Library::CreateNoBlendState(device, mNoBlend);
}

std::optional<Library::PixelArea> Black::DrawnArea(const Library::FrameTime&) const
{
    // Before SetUp nothing is drawn, which is reported as an empty area.
    if (!mVertexBuffer) {
        return Library::PixelArea{};
    }
    // Without a camera the band cannot be projected, so no area is reported.
    if (!mCamera) {
        return std::nullopt;
    }
    constexpr int Margin = 1;
    const auto corners = BandQuad(static_cast<float>(std::max(mWidth, 1)), static_cast<float>(mHeight));
    const auto [lowest, highest] = std::minmax_element(corners.begin(), corners.end(),
        [](const BandCorner& a, const BandCorner& b) { return a.position[1] < b.position[1]; });
    // The box spans the whole width in device x and, at the band's depth, the band's lowest to
    // highest y, grown by one pixel.
    return Library::ProjectedArea({-1.0f, lowest->position[1], BandDepth}, {1.0f, highest->position[1], BandDepth},
        mCamera->ViewProjectionMatrix(), mGame->GetViewport(), Margin);
}

void Black::Render(const Library::FrameTime&)
{
    if (!mVertexBuffer) {
        return;
    }
    auto& context = mGame->Context();
    BindIndexedMesh(context, mInputLayout, mVertexBuffer, sizeof(TexturedVertex), mIndexBuffer, mVertexShader, mPixelShader);
    const auto world = Library::Translation(0.0f, 0.0f, BandDepth);
    const CBufferPerObject transformation{Library::Transpose(Library::Multiply(world, mCamera->ViewProjectionMatrix()))};
    context.UpdateSubresource(mConstantBuffer, &transformation);
    context.VSSetConstantBuffers(0, &mConstantBuffer);
    // Feeds either the constant rows or the ramp texture with its sampler, whichever the shader
    // chosen in SetUp reads.
    if (mRampRows) {
        context.PSSetConstantBuffers(0, &mRampRows);
    } else {
        context.PSSetShaderResources(0, mBandTexture.View ? &mBandTexture.View : nullptr);
        context.PSSetSamplers(0, &mSampler);
    }
    context.OMSetBlendState(&mAlphaBlend);
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(mIndexCount, 0, 0);
    // Blending is switched off again so that later components do not draw with the band's alpha
    // blend.
    context.OMSetBlendState(&mNoBlend);
}

} // namespace Rendering
