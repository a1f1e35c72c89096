// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/DrawableGameComponent.h"
#include "framework/GpuResources.h"
#include "framework/TextureRes.h"
#include "framework/VectorMath.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Rendering {

// A translucent dark band along the bottom edge of the picture, drawn with the orthographic camera
// in every frame: clear at its top edge, darkening towards the bottom edge of the frame.
class Black : public Library::DrawableGameComponent {
    RTTI_DECLARATIONS(Black, Library::DrawableGameComponent)

public:
    // Loads the band's built-in ramp picture; one that does not decode throws GameException.
    Black(Library::Game& game, std::shared_ptr<Library::Camera> camera, int width, int height);

    void SetUp() override;
    void Render(const Library::FrameTime& frameTime) override;
    std::optional<Library::PixelArea> DrawnArea(const Library::FrameTime& frameTime) const override;

    struct CBufferPerObject {
        Library::Float4x4 WorldViewProjection;
    };
    // The ramp picture's rows, for drawing without sampling it.
    struct CRampRows {
        std::array<float, 128> Rows;
    };

private:
    Library::TextureRes mBandTexture;
    int mWidth;
    int mHeight;
    std::uint32_t mIndexCount = 0;
    Library::Buffer mIndexBuffer;
    Library::Buffer mVertexBuffer;
    Library::VertexShader mVertexShader;
    Library::PixelShader mPixelShader;
    Library::InputLayout mInputLayout;
    Library::Buffer mConstantBuffer;
    Library::Buffer mRampRows; // only while the band reads the ramp's rows from constants
    Library::SamplerState mSampler;
    Library::BlendState mAlphaBlend;
    Library::BlendState mNoBlend;
};

static_assert(sizeof(Black::CBufferPerObject) == 64);
static_assert(sizeof(Black::CRampRows) == 512);

} // namespace Rendering
