// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/GpuHelpers.h"

#include "framework/GameException.h"

#include <pellora_shaders.h>

#include <string>

namespace Library
{
namespace
{
// Fills the only three fields BufferDesc has; the buffer creators below differ just in usage, bind
// flag and whether initial data is passed.
BufferDesc MakeBufferDesc(std::uint32_t byteSize, Usage usage, std::uint32_t bind)
{
    BufferDesc desc;
    desc.ByteWidth = byteSize;
    desc.Usage = usage;
    desc.BindFlags = bind;
    return desc;
}

// Straight alpha blending on draw buffer 0: colour = source × source alpha + destination × (1 −
// source alpha), so red at alpha 0.25 over blue gives 0.25 red + 0.75 blue. With One and Zero, the
// target's alpha becomes the source's alpha.
BlendDesc AlphaBlendDesc()
{
    BlendDesc desc;
    desc.RenderTarget.BlendEnable = true;
    desc.RenderTarget.SrcBlend = Blend::SrcAlpha;
    desc.RenderTarget.DestBlend = Blend::InvSrcAlpha;
    desc.RenderTarget.BlendOp = BlendOp::Add;
    desc.RenderTarget.SrcBlendAlpha = Blend::One;
    desc.RenderTarget.DestBlendAlpha = Blend::Zero;
    desc.RenderTarget.BlendOpAlpha = BlendOp::Add;
    desc.RenderTarget.RenderTargetWriteMask = ColorWriteAll;
    return desc;
}

// Depth test with the given function and depth writes on. Stencil is off, and its masks and
// Keep/Never faces only matter once a caller enables stencil and replaces the faces, as
// CreateDepthAlwaysState does.
DepthStencilDesc DepthDesc(ComparisonFunc func)
{
    DepthStencilDesc desc;
    desc.DepthEnable = true;
    desc.DepthWriteAll = true;
    desc.DepthFunc = func;
    desc.StencilEnable = false;
    desc.StencilReadMask = 0xFF;
    desc.StencilWriteMask = 0xFF;
    const DepthStencilOpDesc keep{StencilOp::Keep, StencilOp::Keep, StencilOp::Keep, ComparisonFunc::Never};
    desc.FrontFace = keep;
    desc.BackFace = keep;
    return desc;
}

// Builds a description only, needing no device, so the shared states below exist at start-up;
// other fields keep RasterizerDesc defaults: no depth bias, depth clip on, scissor off.
RasterizerState MakeRasterizer(FillMode fill, CullMode cull, bool frontCounterClockwise)
{
    RasterizerDesc desc;
    desc.FillMode = fill;
    desc.CullMode = cull;
    desc.FrontCounterClockwise = frontCounterClockwise;
    return RasterizerState(desc);
}

// Views the embedded bytes as characters without copying; CreateEmbeddedShader treats an empty
// view as a missing key.
std::string_view EmbeddedSource(std::string_view key)
{
    const auto bytes = Pellora::Shaders::Find(key);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <typename Shader, typename Create>
void CreateEmbeddedShader(std::string_view key, std::string_view message, Shader& out, Create create)
{
    const std::string_view source = EmbeddedSource(key);
    if (source.empty()) {
        // Out is emptied first, so the caller holds no shader rather than the one it had; the
        // nonzero ResultInvalidArg then always throws, e.g. "CreatePixelShader() failed. (no
        // embedded shader x)".
        out = Shader();
        ThrowIfFailed({ResultInvalidArg, "no embedded shader " + std::string(key)}, message);
    }
    // Only reached with non-empty source; the callback's result decides whether to throw.
    ThrowIfFailed(create(source), message);
}
}

// The Cw and Ccw states differ only in FrontCounterClockwise; both cull back faces.
const RasterizerState RasterizerStates::SolidCullBackCw = MakeRasterizer(FillMode::Solid, CullMode::Back, false);
const RasterizerState RasterizerStates::SolidCullBackCcw = MakeRasterizer(FillMode::Solid, CullMode::Back, true);
const RasterizerState RasterizerStates::SolidNoCull = MakeRasterizer(FillMode::Solid, CullMode::None, false);
const RasterizerState RasterizerStates::WireframeNoCull = MakeRasterizer(FillMode::Wireframe, CullMode::None, false);

// A zero code returns without reading detail. Otherwise message "CreateBlendState() failed!" with
// detail "bad factor" becomes "CreateBlendState() failed! (bad factor)", thrown with result.code.
void ThrowIfFailed(const GpuResult& result, std::string_view message)
{
    if (!result.Failed()) {
        return;
    }
    std::string text(message);
    if (!result.detail.empty()) {
        text += " (" + result.detail + ")";
    }
    throw GameException(std::move(text), result.code);
}

void CreateIndexBuffer16(GraphicsDevice& device, std::span<const std::uint16_t> indices, Buffer& out)
{
    // Two bytes per index: six indices give 12 bytes.
    const auto bytes = static_cast<std::uint32_t>(indices.size_bytes());
    ThrowIfFailed(device.CreateBuffer(MakeBufferDesc(bytes, Usage::Immutable, BindIndexBuffer), indices.data(), out),
        "CreateIndexBuffer() for index failed.");
}

void CreateConstantBuffer(GraphicsDevice& device, std::uint32_t byteSize, Buffer& out)
{
    // No initial data; a Default buffer is written later with UpdateSubresource.
    ThrowIfFailed(device.CreateBuffer(MakeBufferDesc(byteSize, Usage::Default, BindConstantBuffer), nullptr, out),
        "CreateConstantBuffer() failed.");
}

void CreateDynamicVertexBuffer(GraphicsDevice& device, std::uint32_t byteSize, Buffer& out)
{
    ThrowIfFailed(device.CreateBuffer(MakeBufferDesc(byteSize, Usage::Dynamic, BindVertexBuffer), nullptr, out),
        "CreateDynamicVertexBuffer() failed.");
}

// vertices must hold at least byteSize bytes; being Immutable, they are the buffer's only content.
void CreateStaticVertexBuffer(GraphicsDevice& device, const void* vertices, std::uint32_t byteSize, Buffer& out)
{
    ThrowIfFailed(device.CreateBuffer(MakeBufferDesc(byteSize, Usage::Immutable, BindVertexBuffer), vertices, out),
        "CreateStaticVertexBuffer() failed.");
}

void CreateSamplerState(GraphicsDevice& device, SamplerState& out)
{
    // A default SamplerDesc: trilinear filtering, clamping on every axis, anisotropy 1.
    ThrowIfFailed(device.CreateSamplerState(SamplerDesc{}, out), "CreateSampleState() failed!");
}

void CreatePhotoSamplerState(GraphicsDevice& device, SamplerState& out)
{
    SamplerDesc desc;
    desc.MaxAnisotropy = PhotoAnisotropy;
    ThrowIfFailed(device.CreateSamplerState(desc, out), "CreateSampleState() failed!");
}

void CreateAlphaBlendState(GraphicsDevice& device, BlendState& out)
{
    ThrowIfFailed(device.CreateBlendState(AlphaBlendDesc(), out), "CreateBlendState() failed!");
}

void CreateNoBlendState(GraphicsDevice& device, BlendState& out)
{
    // Only BlendEnable changes, so the write mask stays ColorWriteAll.
    BlendDesc desc = AlphaBlendDesc();
    desc.RenderTarget.BlendEnable = false;
    ThrowIfFailed(device.CreateBlendState(desc, out), "CreateNoBlendState() failed!");
}

void CreateDepthLessEqualState(GraphicsDevice& device, DepthStencilState& out)
{
    ThrowIfFailed(device.CreateDepthStencilState(DepthDesc(ComparisonFunc::LessEqual), out),
        "CreateNoStencilState() failed!");
}

void CreateDepthAlwaysState(GraphicsDevice& device, DepthStencilState& out)
{
    // Depth passes Always with writes on, and stencil replaces on every outcome under an Always
    // test, so each drawn pixel takes both the depth and the reference, whatever was there.
    DepthStencilDesc desc = DepthDesc(ComparisonFunc::Always);
    desc.StencilEnable = true;
    const DepthStencilOpDesc reset{StencilOp::Replace, StencilOp::Replace, StencilOp::Replace, ComparisonFunc::Always};
    desc.FrontFace = reset;
    desc.BackFace = reset;
    ThrowIfFailed(device.CreateDepthStencilState(desc, out), "CreateNoStencilState() failed!");
}

void CreateVertexShader(GraphicsDevice& device, std::string_view key, VertexShader& out)
{
    // The lambda captures out by reference, so it fills the same object CreateEmbeddedShader
    // empties on a missing key.
    CreateEmbeddedShader(key, "CreateVertexShader() failed.", out,
        [&](std::string_view source) { return device.CreateVertexShader(key, source, out); });
}

void CreatePixelShader(GraphicsDevice& device, std::string_view key, PixelShader& out)
{
    CreateEmbeddedShader(key, "CreatePixelShader() failed.", out,
        [&](std::string_view source) { return device.CreatePixelShader(key, source, out); });
}

void CreateComputeShader(GraphicsDevice& device, std::string_view key, ComputeShader& out)
{
    CreateEmbeddedShader(key, "CreateComputeShader() failed.", out,
        [&](std::string_view source) { return device.CreateComputeShader(key, source, out); });
}

void CreateInputLayout(
    GraphicsDevice& device, std::span<const InputElementDesc> elements, const VertexShader& shader, InputLayout& out)
{
    ThrowIfFailed(device.CreateInputLayout(elements, shader, out), "CreateInputLayout() failed.");
}
}
