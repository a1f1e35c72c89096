// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/GlStateCache.h"

namespace Library
{
namespace
{
// Sends only when the wanted values differ from the applied ones (or those are unknown).
template <typename Value, typename Send>
void Update(std::optional<Value>& applied, const Value& wanted, Send send)
{
    // An empty optional compares unequal to any value, so the first call for each state always
    // sends.
    if (applied != wanted) {
        send();
        applied = wanted;
    }
}

constexpr GLenum CapabilityEnum(GlStateCache::Capability capability)
{
    switch (capability) {
    case GlStateCache::Capability::AlphaToCoverage: return GL_SAMPLE_ALPHA_TO_COVERAGE;
    case GlStateCache::Capability::Blend: return GL_BLEND;
    case GlStateCache::Capability::SampleMask: return GL_SAMPLE_MASK;
    case GlStateCache::Capability::DepthTest: return GL_DEPTH_TEST;
    case GlStateCache::Capability::StencilTest: return GL_STENCIL_TEST;
    case GlStateCache::Capability::CullFace: return GL_CULL_FACE;
    case GlStateCache::Capability::DepthClamp: return GL_DEPTH_CLAMP;
    case GlStateCache::Capability::ScissorTest: return GL_SCISSOR_TEST;
    case GlStateCache::Capability::PolygonOffsetFill: return GL_POLYGON_OFFSET_FILL;
    // Count only sizes the cache array and names no GL capability.
    case GlStateCache::Capability::Count: break;
    }
    return GL_NONE;
}

constexpr GLenum Face(int face)
{
    // Face 0 is front and any other value back; the per-face arrays are indexed by face directly,
    // so it must be 0 or 1.
    return face == 0 ? GL_FRONT : GL_BACK;
}
}

void GlStateCache::Enable(Capability capability, bool enabled)
{
    // Each capability has its own cache slot, indexed by its enum value.
    Update(mCapabilities[static_cast<std::size_t>(capability)], enabled, [&] {
        const GLenum name = CapabilityEnum(capability);
        // Blending is a state of each draw buffer; only buffer 0 is ever drawn.
        if (capability == Capability::Blend) {
            // The indexed calls change draw buffer 0 alone.
            enabled ? glEnablei(name, 0) : glDisablei(name, 0);
        } else {
            enabled ? glEnable(name) : glDisable(name);
        }
    });
}

void GlStateCache::BlendFunc(GLenum source, GLenum destination, GLenum sourceAlpha, GLenum destinationAlpha)
{
    // The four factors are cached as one value; changing any one sends all four.
    Update(mBlendFunc, {source, destination, sourceAlpha, destinationAlpha},
        [&] { glBlendFuncSeparatei(0, source, destination, sourceAlpha, destinationAlpha); });
}

void GlStateCache::BlendEquation(GLenum colour, GLenum alpha)
{
    Update(mBlendEquation, {colour, alpha}, [&] { glBlendEquationSeparatei(0, colour, alpha); });
}

void GlStateCache::ColorMask(std::uint8_t mask)
{
    Update(mColorMask, mask, [&] {
        // ColorWriteAlpha alone lets only alpha be written, as Game's opaque-alpha clear needs.
        glColorMaski(0, (mask & ColorWriteRed) != 0, (mask & ColorWriteGreen) != 0, (mask & ColorWriteBlue) != 0,
            (mask & ColorWriteAlpha) != 0);
    });
}

void GlStateCache::BlendColor(const std::array<float, 4>& colour)
{
    Update(mBlendColor, colour, [&] { glBlendColor(colour[0], colour[1], colour[2], colour[3]); });
}

void GlStateCache::SampleMask(std::uint32_t mask)
{
    // Sets mask word 0 alone, covering samples 0 to 31.
    Update(mSampleMask, mask, [&] { glSampleMaski(0, mask); });
}

void GlStateCache::DepthMask(bool write)
{
    Update(mDepthMask, write, [&] { glDepthMask(write ? GL_TRUE : GL_FALSE); });
}

void GlStateCache::DepthFunc(GLenum func)
{
    Update(mDepthFunc, func, [&] { glDepthFunc(func); });
}

void GlStateCache::StencilFunc(int face, GLenum func, GLint reference, GLuint readMask)
{
    // The reference is stored as GLuint alongside the mask and sent as given.
    Update(mStencilFunc[face], {func, static_cast<GLuint>(reference), readMask},
        [&] { glStencilFuncSeparate(Face(face), func, reference, readMask); });
}

void GlStateCache::StencilOp(int face, GLenum fail, GLenum depthFail, GLenum pass)
{
    Update(mStencilOp[face], {fail, depthFail, pass}, [&] { glStencilOpSeparate(Face(face), fail, depthFail, pass); });
}

void GlStateCache::StencilWriteMask(int face, GLuint mask)
{
    Update(mStencilWriteMask[face], mask, [&] { glStencilMaskSeparate(Face(face), mask); });
}

void GlStateCache::PolygonMode(GLenum mode)
{
    Update(mPolygonMode, mode, [&] { glPolygonMode(GL_FRONT_AND_BACK, mode); });
}

void GlStateCache::CullFace(GLenum face)
{
    Update(mCullFace, face, [&] { glCullFace(face); });
}

void GlStateCache::FrontFace(GLenum winding)
{
    Update(mFrontFace, winding, [&] { glFrontFace(winding); });
}

void GlStateCache::PolygonOffset(float factor, float units)
{
    Update(mPolygonOffset, {factor, units}, [&] { glPolygonOffset(factor, units); });
}

void GlStateCache::Viewport(const Library::Viewport& viewport)
{
    // Viewport rectangle and depth range are cached together, so a change to either sends both
    // calls.
    Update(mViewport,
        {viewport.TopLeftX, viewport.TopLeftY, viewport.Width, viewport.Height, viewport.MinDepth, viewport.MaxDepth},
        [&] {
            glViewportIndexedf(0, viewport.TopLeftX, viewport.TopLeftY, viewport.Width, viewport.Height);
            glDepthRangeIndexed(0, viewport.MinDepth, viewport.MaxDepth);
        });
}

void GlStateCache::Scissor(GLint x, GLint y, GLsizei width, GLsizei height)
{
    // Only the rectangle is cached here; whether scissoring applies is the ScissorTest capability.
    Update(mScissor, {x, y, width, height}, [&] { glScissor(x, y, width, height); });
}

void GlStateCache::UseStage(GLuint pipeline, GLbitfield stage, std::uint64_t serial, GLuint program)
{
    // The vertex bit uses the vertex slot; any other stage bit uses the pixel slot.
    Update(stage == GL_VERTEX_SHADER_BIT ? mVertexStage : mPixelStage, serial,
        [&] { glUseProgramStages(pipeline, stage, program); });
}

void GlStateCache::BindVertexArray(std::uint64_t serial, GLuint vertexArray)
{
    // Cached by serial, not GL name, so a new object that reuses a deleted object's name is still
    // bound.
    Update(mVertexArray, serial, [&] { glBindVertexArray(vertexArray); });
}

void GlStateCache::BindTextureUnit(std::uint32_t unit, std::uint64_t serial, GLuint texture)
{
    // One slot per texture unit, keyed by serial like every binding below.
    Update(mTextures[unit], serial, [&] { glBindTextureUnit(unit, texture); });
}

void GlStateCache::BindSampler(std::uint32_t unit, std::uint64_t serial, GLuint sampler)
{
    Update(mSamplers[unit], serial, [&] { glBindSampler(unit, sampler); });
}

void GlStateCache::BindUniformBuffer(std::uint32_t binding, std::uint64_t serial, GLuint buffer)
{
    // Binds the whole buffer to the uniform binding point, with no offset or range.
    Update(mUniformBuffers[binding], serial, [&] { glBindBufferBase(GL_UNIFORM_BUFFER, binding, buffer); });
}
}
