// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/TextPipeline.h"

#include "framework/Camera.h"
#include "framework/DeviceContext.h"
#include "framework/GpuHelpers.h"
#include "show/TextLayout.h"

#include <cstring>

namespace Rendering {

namespace {

// The index list for one quad is built at compile time and shared by every text draw.
constexpr auto TextIndices = QuadIndices<1>();

} // namespace

// This must run before Begin or DrawQuad. The bool test reports whether the index buffer exists.
void TextPipeline::Create(Library::GraphicsDevice& device)
{
    Library::CreateIndexBuffer16(device, TextIndices, mIndexBuffer);
    Library::CreateVertexShader(device, "framework/Textured.vert", mVertexShader);
    Library::CreatePixelShader(device, "show/AlphaTextured.frag", mPixelShader);
    Library::CreateInputLayout(device, Library::TexturedVertexLayout, mVertexShader, mInputLayout);
    Library::CreateConstantBuffer(device, sizeof(CBufferPerObject), mTransformBuffer);
    Library::CreateConstantBuffer(device, sizeof(CAlphaBufferPerObject), mAlphaBuffer);
    Library::CreateSamplerState(device, mSampler);
    Library::CreateAlphaBlendState(device, mAlphaBlend);
    Library::CreateNoBlendState(device, mNoBlend);
    Library::CreateDepthAlwaysState(device, mDepthAlways);
    Library::CreateDepthLessEqualState(device, mDepthLessEqual);
}

// Texts are drawn with the depth test always passing. Begin and End must bracket the DrawQuad
// calls; without End, the components drawn after the texts keep this state and ignore depth.
void TextPipeline::Begin(Library::DeviceContext& context) const
{
    context.OMSetDepthStencilState(&mDepthAlways);
}

void TextPipeline::End(Library::DeviceContext& context) const
{
    context.OMSetDepthStencilState(&mDepthLessEqual);
}

void TextPipeline::DrawQuad(Library::DeviceContext& context, const Library::Buffer& vertexBuffer, const QuadRect& quad,
    const Library::ShaderResourceView& texture, const Library::Camera& camera, std::array<float, 2> offset, float alpha)
{
    // The quad's own z is TextQuadDepth, and the world translation then adds TextDepth.
    std::array<TexturedVertex, 4> vertices{};
    WriteQuad(quad, TextQuadDepth, vertices);
    // When mapping gives no pointer, the copy is skipped and the draw uses whatever the buffer
    // already held.
    if (void* mapped = context.Map(vertexBuffer, Library::MapMode::WriteDiscard)) {
        std::memcpy(mapped, vertices.data(), sizeof(vertices));
        context.Unmap(vertexBuffer);
    }
    context.IASetPrimitiveTopology(Library::PrimitiveTopology::TriangleList);
    context.IASetInputLayout(&mInputLayout);
    context.IASetVertexBuffers(0, &vertexBuffer, sizeof(TexturedVertex), 0);
    context.IASetIndexBuffer(&mIndexBuffer, Library::Format::R16UInt, 0);
    context.VSSetShader(&mVertexShader);
    context.PSSetShader(&mPixelShader);
    const auto world = Library::Translation(offset[0], offset[1], TextDepth);
    const CBufferPerObject transformation{Library::Transpose(Library::Multiply(world, camera.ViewProjectionMatrix()))};
    context.UpdateSubresource(mTransformBuffer, &transformation);
    context.VSSetConstantBuffers(0, &mTransformBuffer);
    // Only the first component of the alpha block is rewritten for each quad.
    mAlpha.s_alpha[0] = alpha;
    context.UpdateSubresource(mAlphaBuffer, &mAlpha);
    context.PSSetConstantBuffers(0, &mAlphaBuffer);
    // An empty texture view is passed as null, which unbinds slot 0.
    context.PSSetShaderResources(0, texture ? &texture : nullptr);
    context.PSSetSamplers(0, &mSampler);
    // Blending is switched back off after the draw, so the components drawn next stay opaque.
    context.OMSetBlendState(&mAlphaBlend);
    context.RSSetState(&Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(static_cast<std::uint32_t>(TextIndices.size()), 0, 0);
    context.OMSetBlendState(&mNoBlend);
}

void CreateTextQuadBuffer(Library::GraphicsDevice& device, Library::Buffer& out)
{
    // The buffer is dynamic, sized for exactly four vertices, so DrawQuad can discard and rewrite
    // it on every draw.
    Library::CreateDynamicVertexBuffer(device, static_cast<std::uint32_t>(4 * sizeof(TexturedVertex)), out);
}

} // namespace Rendering
