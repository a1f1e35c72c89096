// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/GpuResources.h"

#include <epoxy/gl.h>

#include <utility>

namespace Library
{
Buffer::Buffer(GlName name, const BufferDesc& desc) : mName(std::move(name)), mDesc(desc)
{
}

Texture2D::Texture2D(GlName name, const Texture2DDesc& desc) : mName(std::move(name)), mDesc(desc)
{
}

// Starts with no depth recorded, so the first AttachDepth given a non-empty view sends its call.
RenderTargetView::RenderTargetView(std::shared_ptr<const Texture2D> texture, GlName framebuffer)
    : mTexture(std::move(texture)), mFramebuffer(std::move(framebuffer))
{
}

// Compares the texture pointer with the one last attached, so binding the same depth view again
// sends nothing; a null pointer and an empty view both detach by attaching name 0.
void RenderTargetView::AttachDepth(const DepthStencilView* depth) const
{
    const std::shared_ptr<const Texture2D> texture = depth ? depth->Texture() : nullptr;
    if (texture == mAttachedDepth) {
        return;
    }
    glNamedFramebufferTexture(mFramebuffer.Get(), GL_DEPTH_STENCIL_ATTACHMENT, texture ? texture->Name() : 0, 0);
    // Keeping the shared pointer keeps the attached texture alive while the framebuffer refers to
    // it.
    mAttachedDepth = texture;
}

ShaderProgram::ShaderProgram(GlName program, std::string name) : mProgram(std::move(program)), mName(std::move(name))
{
}

InputLayout::InputLayout(GlName vertexArray) : mVertexArray(std::move(vertexArray))
{
}

SamplerState::SamplerState(GlName sampler) : mSampler(std::move(sampler))
{
}
}
