// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a DeviceContext last sent to GL, so that a setter whose values are already in place sends
// nothing. Only the framework uses it; objects are compared by serial, never by GL name.
#include "framework/GpuTypes.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <optional>

namespace Library
{
class GlStateCache
{
public:
    enum class Capability : std::uint8_t
    {
        AlphaToCoverage,
        Blend, // of draw buffer 0
        SampleMask,
        DepthTest,
        StencilTest,
        CullFace,
        DepthClamp,
        ScissorTest,
        PolygonOffsetFill,
        Count,
    };

    // Forgets everything, so that the next call of each setter sends its values.
    void Invalidate() { *this = GlStateCache(); }

    void Enable(Capability capability, bool enabled);
    void BlendFunc(GLenum source, GLenum destination, GLenum sourceAlpha, GLenum destinationAlpha);
    void BlendEquation(GLenum colour, GLenum alpha);
    // Bits as ColorWriteRed ... ColorWriteAlpha, for draw buffer 0.
    void ColorMask(std::uint8_t mask);
    void BlendColor(const std::array<float, 4>& colour);
    void SampleMask(std::uint32_t mask);

    void DepthMask(bool write);
    void DepthFunc(GLenum func);
    // face: 0 front, 1 back.
    void StencilFunc(int face, GLenum func, GLint reference, GLuint readMask);
    void StencilOp(int face, GLenum fail, GLenum depthFail, GLenum pass);
    void StencilWriteMask(int face, GLuint mask);

    void PolygonMode(GLenum mode);
    void CullFace(GLenum face);
    void FrontFace(GLenum winding);
    void PolygonOffset(float factor, float units);
    void Viewport(const Library::Viewport& viewport);
    void Scissor(GLint x, GLint y, GLsizei width, GLsizei height);

    // Stages of the program pipeline, by the shader's serial (0: none).
    void UseStage(GLuint pipeline, GLbitfield stage, std::uint64_t serial, GLuint program);
    void BindVertexArray(std::uint64_t serial, GLuint vertexArray);
    void BindTextureUnit(std::uint32_t unit, std::uint64_t serial, GLuint texture);
    void BindSampler(std::uint32_t unit, std::uint64_t serial, GLuint sampler);
    void BindUniformBuffer(std::uint32_t binding, std::uint64_t serial, GLuint buffer);

private:
    std::array<std::optional<bool>, static_cast<std::size_t>(Capability::Count)> mCapabilities;
    std::optional<std::array<GLenum, 4>> mBlendFunc;
    std::optional<std::array<GLenum, 2>> mBlendEquation;
    std::optional<std::uint8_t> mColorMask;
    std::optional<std::array<float, 4>> mBlendColor;
    std::optional<std::uint32_t> mSampleMask;
    std::optional<bool> mDepthMask;
    std::optional<GLenum> mDepthFunc;
    std::array<std::optional<std::array<GLuint, 3>>, 2> mStencilFunc;
    std::array<std::optional<std::array<GLenum, 3>>, 2> mStencilOp;
    std::array<std::optional<GLuint>, 2> mStencilWriteMask;
    std::optional<GLenum> mPolygonMode;
    std::optional<GLenum> mCullFace;
    std::optional<GLenum> mFrontFace;
    std::optional<std::array<float, 2>> mPolygonOffset;
    std::optional<std::array<float, 6>> mViewport;
    std::optional<std::array<GLint, 4>> mScissor;
    std::optional<std::uint64_t> mVertexStage;
    std::optional<std::uint64_t> mPixelStage;
    std::optional<std::uint64_t> mVertexArray;
    std::array<std::optional<std::uint64_t>, TextureSlotCount> mTextures;
    std::array<std::optional<std::uint64_t>, TextureSlotCount> mSamplers;
    std::array<std::optional<std::uint64_t>, 2 * PixelConstantBindingBase> mUniformBuffers;
};
}
