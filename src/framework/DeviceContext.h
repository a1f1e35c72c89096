// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/GlStateCache.h"
#include "framework/GpuResources.h"
#include "framework/PixelArea.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Library
{
class GraphicsDevice;

struct TargetSize
{
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;

    bool operator==(const TargetSize&) const = default;
};

// The size of the target ConvertToNv12 fills for a picture of width x height: four bytes a texel,
// the Y plane's rows above the U, V plane's.
constexpr TargetSize Nv12TargetSize(std::uint32_t width, std::uint32_t height)
{
    return {width / 4, height + height / 2};
}

// The immediate context of a GraphicsDevice (see GraphicsDevice.h for the conventions). Binding
// calls remember plain pointers to what they bind; the caller keeps those objects alive while
// they are bound, as components do with their own resources. Only the game's thread uses it.
// What is already in place is not sent to GL again, so binding the same states, buffers and
// samplers draw after draw costs nothing; nothing else may change GL state behind its back.
class DeviceContext
{
public:
    explicit DeviceContext(GraphicsDevice& device);

    // Unbinds everything and restores the default pipeline states.
    void ClearState();
    void Flush();

    void OMSetRenderTargets(const RenderTargetView* color, const DepthStencilView* depth);
    void RSSetViewports(const Viewport& viewport);
    // Clears ignore the bound states; writeMask limits the cleared channels.
    void ClearRenderTargetView(const RenderTargetView& view, const std::array<float, 4>& color,
        std::uint8_t writeMask = ColorWriteAll);
    void ClearDepthStencilView(const DepthStencilView& view, std::uint32_t flags, float depth, std::uint8_t stencil);

    void IASetPrimitiveTopology(PrimitiveTopology topology);
    void IASetInputLayout(const InputLayout* layout);
    void IASetVertexBuffers(std::uint32_t slot, const Buffer* buffer, std::uint32_t stride, std::uint32_t offset);
    void IASetIndexBuffer(const Buffer* buffer, Format format, std::uint32_t offset);
    void VSSetShader(const VertexShader* shader);
    void PSSetShader(const PixelShader* shader);
    void VSSetConstantBuffers(std::uint32_t slot, const Buffer* buffer);
    void PSSetConstantBuffers(std::uint32_t slot, const Buffer* buffer);
    void PSSetShaderResources(std::uint32_t slot, const ShaderResourceView* view);
    void PSSetSamplers(std::uint32_t slot, const SamplerState* sampler);
    void OMSetBlendState(const BlendState* state, const std::array<float, 4>& blendFactor = {},
        std::uint32_t sampleMask = 0xFFFFFFFFu);
    void OMSetDepthStencilState(const DepthStencilState* state, std::uint32_t stencilRef = 0);
    void RSSetState(const RasterizerState* state);
    // Keeps every draw (not the clears) within area until called with none: what is drawn meanwhile
    // changes nothing outside it, whatever states are set.
    void LimitDrawing(const std::optional<PixelArea>& area);

    // The fixed-function states a component leaves behind for the next one: when drawing that left
    // them is skipped, putting them back keeps the next component's drawing as it was.
    struct FixedStates
    {
        PrimitiveTopology topology = PrimitiveTopology::TriangleList;
        BlendDesc blend;
        std::array<float, 4> blendFactor{};
        std::uint32_t sampleMask = 0xFFFFFFFFu;
        DepthStencilDesc depthStencil;
        std::uint32_t stencilRef = 0;
        RasterizerDesc rasterizer;
    };
    FixedStates CurrentFixedStates() const;
    void SetFixedStates(const FixedStates& states);

    // Replaces the whole content of a default-usage buffer.
    void UpdateSubresource(const Buffer& buffer, const void* data);
    // WriteDiscard on dynamic buffers, Read on staging buffers; null when the buffer cannot be mapped.
    void* Map(const Buffer& buffer, MapMode mode);
    void Unmap(const Buffer& buffer);

    void DrawIndexed(std::uint32_t indexCount, std::uint32_t startIndex, std::int32_t baseVertex);
    void Draw(std::uint32_t vertexCount, std::uint32_t startVertex);

    // Multisample resolve of a whole multisampled RGBA target into a single-sample one of the same
    // size: each byte the rounded mean of its samples, alpha set to 255 (the finished picture is
    // opaque). Leaves the bound targets and states as they were.
    void ResolveOpaque(const RenderTargetView& destination, const RenderTargetView& source);
    // Converts a single-sample RGBA picture (width a multiple of 4, height even) into the encoder's
    // NV12 frame (YUV 4:2:0, BT.709, video range): an RGBA target of Nv12TargetSize whose read-back
    // (CopyTargetToStaging) is the Y plane, then the plane of U, V pairs, top rows first, width bytes
    // a row. Leaves the bound targets and states as they were.
    void ConvertToNv12(const RenderTargetView& destination, const RenderTargetView& source);
    // The order of a pixel's bytes in a copy to a staging buffer.
    enum class StagingOrder
    {
        Bgra,
        Rgba, // the order of the targets' own format: the software rasterizer copies it as it stands
    };
    // Copies a single-sample target into a staging buffer of width x height x 4 bytes in that order,
    // top row first. Map(Read) waits for the copy, so callers can queue several first.
    void CopyTargetToStaging(const RenderTargetView& source, const Buffer& staging, StagingOrder order);
    // Copies every sample of a texture into one of the same description.
    void CopyResource(const Texture2D& destination, const Texture2D& source);
    // The same for the samples of the pixels in area alone.
    void CopyResource(const Texture2D& destination, const Texture2D& source, const PixelArea& area);
    // The depth-stencil values of a single-sample D24UNormS8UInt texture's pixels in area, row by
    // row, each as depth << 8 | stencil; empty for other textures. Waits for the drawing before.
    std::vector<std::uint32_t> ReadDepthStencil(const Texture2D& texture, const PixelArea& area);

    // Marks the end of the commands sent so far; IsDone then tells whether the GPU got there.
    void End(EventQuery& query);
    // Without waiting: whether the GPU has run every command sent before End (true when empty).
    bool IsDone(const EventQuery& query);

private:
    // A GL object as bound: its serial and its name.
    struct Bound
    {
        std::uint64_t serial = 0;
        std::uint32_t name = 0;
    };

    void ApplyInputAssembly();
    void ApplySamplers();
    void ApplyBlend();
    void ApplyDepthStencil();
    void ApplyRasterizer();
    void DrawFullScreenPass(const RenderTargetView& destination, const RenderTargetView& source, const Viewport& area,
        std::string_view shaderKey, PixelShader& shader);
    void RestoreAfterFullScreenPass(std::uint32_t framebuffer);

    GraphicsDevice& mDevice;
    GlName mPipeline;
    GlName mEmptyVertexArray;
    GlName mClearFramebuffer;
    VertexShader mFullScreenVertexShader;
    PixelShader mResolvePixelShader;
    PixelShader mLumaPixelShader;
    PixelShader mChromaPixelShader;
    const InputLayout* mLayout = nullptr;
    std::array<VertexBufferBinding, 16> mVertexBuffers{};
    std::uint64_t mIndexSerial = 0;
    std::uint32_t mIndexBuffer = 0;
    std::uint32_t mIndexSize = 2;
    std::uint32_t mIndexOffset = 0;
    std::array<Bound, TextureSlotCount> mSamplers{};
    std::array<Bound, TextureSlotCount> mTextures{};
    Bound mVertexShader;
    Bound mPixelShader;
    Viewport mViewport;
    FixedStates mFixed;
    std::optional<PixelArea> mLimit;
    GlStateCache mApplied;
    // What the empty vertex array (drawn with when no layout is bound) holds.
    VertexArrayBuffers mEmptyArrayBuffers;
};
}
