// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/DeviceContext.h"

#include "framework/GameException.h"
#include "framework/GlEnums.h"
#include "framework/GpuHelpers.h"
#include "framework/GraphicsDevice.h"

#include <string>

namespace Library
{
namespace
{
// The upper-left clip origin also reverses GL's winding measure, so GL's clockwise stays what the
// eye sees in the finished picture, which is what the states' names mean (checked by a test).
constexpr GLenum GlFrontFace(bool frontCounterClockwise)
{
    return frontCounterClockwise ? GL_CCW : GL_CW;
}

// Reads the current draw framebuffer binding from GL; 0 is the default framebuffer.
GLuint BoundDrawFramebuffer()
{
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    return static_cast<GLuint>(framebuffer);
}

GLuint DepthAttachment(GLuint framebuffer)
{
    GLint type = GL_NONE;
    glGetNamedFramebufferAttachmentParameteriv(
        framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // A renderbuffer or an empty attachment gives 0, which never equals a texture's name, so the
    // caller treats the view as not bound.
    if (type != GL_TEXTURE) {
        return 0;
    }
    GLint name = 0;
    glGetNamedFramebufferAttachmentParameteriv(
        framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return static_cast<GLuint>(name);
}

GlName CreateOwned(GraphicsDevice& device, GlKind kind, void (*create)(GLsizei, GLuint*))
{
    // The device is made current first so the new name belongs to its context, which GlName
    // records with the kind.
    device.MakeCurrent();
    GLuint name = 0;
    create(1, &name);
    return GlName(kind, name, device.Context());
}

// Whether area holds pixels, all of them within a texture of desc.
bool IsPartOf(const PixelArea& area, const Texture2DDesc& desc)
{
    // The area lies inside only if adding it to the whole texture leaves the whole unchanged: for
    // a 640 × 480 texture an area from left 600 to right 700 widens the union and fails.
    return !area.Empty() && United(area, WholeArea(desc)) == WholeArea(desc);
}
}

DeviceContext::DeviceContext(GraphicsDevice& device)
    : mDevice(device)
    , mPipeline(CreateOwned(device, GlKind::ProgramPipeline, [](GLsizei n, GLuint* names) {
        glCreateProgramPipelines(n, names);
    }))
    , mEmptyVertexArray(CreateOwned(device, GlKind::VertexArray, [](GLsizei n, GLuint* names) {
        glCreateVertexArrays(n, names);
    }))
    , mClearFramebuffer(CreateOwned(device, GlKind::Framebuffer, [](GLsizei n, GLuint* names) {
        glCreateFramebuffers(n, names);
    }))
{
    // This framebuffer only ever holds a depth-stencil texture for clears, so it gets no colour
    // draw buffer.
    glNamedFramebufferDrawBuffer(mClearFramebuffer.Get(), GL_NONE);
    // The one pipeline stays bound for the context's life; every shader stage is set on it.
    glBindProgramPipeline(mPipeline.Get());
    glEnable(GL_MULTISAMPLE);
    ClearState();
}

void DeviceContext::ClearState()
{
    mDevice.MakeCurrent();
    // The cache is invalidated first so the calls below are not judged against state it believed
    // before.
    mApplied.Invalidate();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    VSSetShader(nullptr);
    PSSetShader(nullptr);
    mFixed.topology = PrimitiveTopology::TriangleList;
    mLayout = nullptr;
    mVertexBuffers = {};
    mIndexSerial = 0;
    mIndexBuffer = 0;
    // Every texture unit is emptied and its sampler unbound in GL; the recorded samplers are
    // cleared after the loop.
    for (std::uint32_t slot = 0; slot < TextureSlotCount; ++slot) {
        PSSetShaderResources(slot, nullptr);
        mApplied.BindSampler(slot, 0, 0);
    }
    mSamplers = {};
    // Vertex constant buffers use bindings 0 to PixelConstantBindingBase − 1 and pixel ones the
    // same count above it, so this loop covers both ranges.
    for (std::uint32_t binding = 0; binding < 2 * PixelConstantBindingBase; ++binding) {
        mApplied.BindUniformBuffer(binding, 0, 0);
    }
    // Null states mean default descriptions, and each setter writes them to GL at once.
    OMSetBlendState(nullptr);
    OMSetDepthStencilState(nullptr);
    RSSetState(nullptr);
}

void DeviceContext::Flush()
{
    // Only submits the queued commands; it does not wait for them to finish.
    glFlush();
}

void DeviceContext::OMSetRenderTargets(const RenderTargetView* color, const DepthStencilView* depth)
{
    // A null or empty colour view binds the default framebuffer and the depth view is not used;
    // otherwise the depth is attached to the colour view's own framebuffer.
    if (color != nullptr && *color) {
        color->AttachDepth(depth);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, color->Framebuffer());
    } else {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    }
}

void DeviceContext::RSSetViewports(const Viewport& viewport)
{
    // Kept so a full-screen pass can put the viewport back afterwards.
    mViewport = viewport;
    mApplied.Viewport(viewport);
}

void DeviceContext::ClearRenderTargetView(
    const RenderTargetView& view, const std::array<float, 4>& color, std::uint8_t writeMask)
{
    if (!view) {
        return;
    }
    // A clear honours the colour mask and the scissor test, so the mask is set to the request and
    // the scissor turned off; ApplyBlend and ApplyRasterizer then restore both from the fixed
    // states.
    mApplied.ColorMask(writeMask);
    mApplied.Enable(GlStateCache::Capability::ScissorTest, false);
    glClearNamedFramebufferfv(view.Framebuffer(), GL_COLOR, 0, color.data());
    ApplyBlend();
    ApplyRasterizer();
}

void DeviceContext::ClearDepthStencilView(
    const DepthStencilView& view, std::uint32_t flags, float depth, std::uint8_t stencil)
{
    if (!view || flags == 0) {
        return;
    }
    // llvmpipe clears the bound targets lazily, tile by tile as it draws the next frame; through
    // another framebuffer the clear becomes a pass of its own after a flush of the bound one.
    const GLuint drawFramebuffer = BoundDrawFramebuffer();
    // The view counts as bound only when its texture is the depth-stencil attachment of the bound
    // draw framebuffer; otherwise it is attached for the clear to the context's own clear
    // framebuffer.
    const bool bound = drawFramebuffer != 0 && DepthAttachment(drawFramebuffer) == view.Texture()->Name();
    const GLuint framebuffer = bound ? drawFramebuffer : mClearFramebuffer.Get();
    if (!bound) {
        glNamedFramebufferTexture(framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, view.Texture()->Name(), 0);
    }
    // Depth and stencil clears are masked by their write masks and the scissor, so both faces'
    // masks are opened fully and the scissor is turned off.
    mApplied.DepthMask(true);
    mApplied.StencilWriteMask(0, 0xFF);
    mApplied.StencilWriteMask(1, 0xFF);
    mApplied.Enable(GlStateCache::Capability::ScissorTest, false);
    const GLint stencilValue = stencil;
    // flags is nonzero here, so the last branch is the stencil-only case; the stencil byte is
    // widened to GLint for the integer clear.
    if ((flags & ClearDepth) != 0 && (flags & ClearStencil) != 0) {
        glClearNamedFramebufferfi(framebuffer, GL_DEPTH_STENCIL, 0, depth, stencilValue);
    } else if ((flags & ClearDepth) != 0) {
        glClearNamedFramebufferfv(framebuffer, GL_DEPTH, 0, &depth);
    } else {
        glClearNamedFramebufferiv(framebuffer, GL_STENCIL, 0, &stencilValue);
    }
    if (!bound) {
        // The texture is detached again so the clear framebuffer keeps no hold on it between
        // clears.
        glNamedFramebufferTexture(framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, 0, 0);
    }
    // Puts the depth and stencil masks and the scissor back as the fixed states have them.
    ApplyDepthStencil();
    ApplyRasterizer();
}

void DeviceContext::IASetPrimitiveTopology(PrimitiveTopology topology)
{
    // Only recorded; it takes effect at the next Draw or DrawIndexed.
    mFixed.topology = topology;
}

void DeviceContext::IASetInputLayout(const InputLayout* layout)
{
    // A null or empty layout leaves no layout, and draws then use the empty vertex array.
    mLayout = layout != nullptr && *layout ? layout : nullptr;
}

void DeviceContext::IASetVertexBuffers(
    std::uint32_t slot, const Buffer* buffer, std::uint32_t stride, std::uint32_t offset)
{
    // Slots beyond the array are ignored; the buffer's serial is kept so ApplyInputAssembly can
    // tell when a binding changed.
    if (slot < mVertexBuffers.size()) {
        mVertexBuffers[slot] = buffer != nullptr && *buffer
            ? VertexBufferBinding{buffer->Serial(), buffer->Name(), stride, offset}
            : VertexBufferBinding{};
    }
}

void DeviceContext::IASetIndexBuffer(const Buffer* buffer, Format format, std::uint32_t offset)
{
    mIndexSerial = buffer != nullptr ? buffer->Serial() : 0;
    mIndexBuffer = buffer != nullptr ? buffer->Name() : 0;
    // Any format other than R32UInt is taken as 16-bit indices.
    mIndexSize = format == Format::R32UInt ? 4 : 2;
    mIndexOffset = offset;
}

void DeviceContext::VSSetShader(const VertexShader* shader)
{
    mVertexShader = shader != nullptr && *shader ? Bound{shader->Serial(), shader->Name()} : Bound{};
    // Applied at once through the cache; a null shader leaves the stage with serial and name 0.
    mApplied.UseStage(mPipeline.Get(), GL_VERTEX_SHADER_BIT, mVertexShader.serial, mVertexShader.name);
}

void DeviceContext::PSSetShader(const PixelShader* shader)
{
    mPixelShader = shader != nullptr && *shader ? Bound{shader->Serial(), shader->Name()} : Bound{};
    mApplied.UseStage(mPipeline.Get(), GL_FRAGMENT_SHADER_BIT, mPixelShader.serial, mPixelShader.name);
}

void DeviceContext::VSSetConstantBuffers(std::uint32_t slot, const Buffer* buffer)
{
    // Vertex slot n goes to binding n; slots at or above PixelConstantBindingBase are ignored.
    if (slot < PixelConstantBindingBase) {
        mApplied.BindUniformBuffer(slot, buffer != nullptr ? buffer->Serial() : 0, buffer != nullptr ? buffer->Name() : 0);
    }
}

void DeviceContext::PSSetConstantBuffers(std::uint32_t slot, const Buffer* buffer)
{
    // Pixel slot n goes to binding PixelConstantBindingBase + n, so vertex and pixel buffers never
    // share a binding.
    if (slot < PixelConstantBindingBase) {
        mApplied.BindUniformBuffer(PixelConstantBindingBase + slot, buffer != nullptr ? buffer->Serial() : 0,
            buffer != nullptr ? buffer->Name() : 0);
    }
}

void DeviceContext::PSSetShaderResources(std::uint32_t slot, const ShaderResourceView* view)
{
    // Textures are bound at once, while samplers wait for ApplySamplers at the next draw.
    if (slot >= TextureSlotCount) {
        return;
    }
    const Texture2D* texture = view != nullptr && *view ? view->Texture().get() : nullptr;
    mTextures[slot] = texture != nullptr ? Bound{texture->Serial(), texture->Name()} : Bound{};
    mApplied.BindTextureUnit(slot, mTextures[slot].serial, mTextures[slot].name);
}

void DeviceContext::PSSetSamplers(std::uint32_t slot, const SamplerState* sampler)
{
    if (slot < TextureSlotCount) {
        // Only recorded; ApplySamplers binds it at the next draw, and only for a slot that holds a
        // texture.
        mSamplers[slot] = sampler != nullptr && *sampler ? Bound{sampler->Serial(), sampler->Name()} : Bound{};
    }
}

void DeviceContext::OMSetBlendState(
    const BlendState* state, const std::array<float, 4>& blendFactor, std::uint32_t sampleMask)
{
    // A null or empty state falls back to the default description, written to GL at once by
    // ApplyBlend.
    mFixed.blend = state != nullptr && *state ? state->Description() : BlendDesc{};
    mFixed.blendFactor = blendFactor;
    mFixed.sampleMask = sampleMask;
    ApplyBlend();
}

void DeviceContext::OMSetDepthStencilState(const DepthStencilState* state, std::uint32_t stencilRef)
{
    mFixed.depthStencil = state != nullptr && *state ? state->Description() : DepthStencilDesc{};
    mFixed.stencilRef = stencilRef;
    ApplyDepthStencil();
}

void DeviceContext::RSSetState(const RasterizerState* state)
{
    mFixed.rasterizer = state != nullptr && *state ? state->Description() : RasterizerDesc{};
    ApplyRasterizer();
}

void DeviceContext::LimitDrawing(const std::optional<PixelArea>& area)
{
    // The limit works as a scissor on top of the rasterizer state; an empty optional removes it.
    mLimit = area;
    ApplyRasterizer();
}

DeviceContext::FixedStates DeviceContext::CurrentFixedStates() const
{
    return mFixed;
}

void DeviceContext::SetFixedStates(const FixedStates& states)
{
    // Restores a snapshot taken by CurrentFixedStates and writes all three groups of state to GL.
    mFixed = states;
    ApplyBlend();
    ApplyDepthStencil();
    ApplyRasterizer();
}

void DeviceContext::UpdateSubresource(const Buffer& buffer, const void* data)
{
    if (buffer && data != nullptr) {
        // Writes the whole ByteWidth from data, so data must hold that many bytes.
        glNamedBufferSubData(buffer.Name(), 0, buffer.Desc().ByteWidth, data);
    }
}

void* DeviceContext::Map(const Buffer& buffer, MapMode mode)
{
    if (!buffer) {
        return nullptr;
    }
    const Usage usage = buffer.Desc().Usage;
    // Only write-discard on a dynamic buffer and reading a staging buffer are mapped; the
    // invalidate bit lets GL drop the old contents. Every other pairing returns null.
    if (mode == MapMode::WriteDiscard && usage == Usage::Dynamic) {
        return glMapNamedBufferRange(
            buffer.Name(), 0, buffer.Desc().ByteWidth, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
    }
    if (mode == MapMode::Read && usage == Usage::Staging) {
        return glMapNamedBufferRange(buffer.Name(), 0, buffer.Desc().ByteWidth, GL_MAP_READ_BIT);
    }
    return nullptr;
}

void DeviceContext::Unmap(const Buffer& buffer)
{
    if (buffer) {
        glUnmapNamedBuffer(buffer.Name());
    }
}

void DeviceContext::DrawIndexed(std::uint32_t indexCount, std::uint32_t startIndex, std::int32_t baseVertex)
{
    // Nothing is drawn without an index buffer or with a zero count.
    if (mIndexBuffer == 0 || indexCount == 0) {
        return;
    }
    // Input assembly and samplers are deferred until a draw, so they are applied here, just before
    // it.
    ApplyInputAssembly();
    ApplySamplers();
    // For 16-bit indices starting at index 10 with offset 0 the byte offset is 20.
    const std::uintptr_t byteOffset = mIndexOffset + static_cast<std::uintptr_t>(startIndex) * mIndexSize;
    glDrawElementsBaseVertex(GlEnums::Topology(mFixed.topology), static_cast<GLsizei>(indexCount),
        mIndexSize == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, reinterpret_cast<const void*>(byteOffset), baseVertex);
}

void DeviceContext::Draw(std::uint32_t vertexCount, std::uint32_t startVertex)
{
    if (vertexCount == 0) {
        return;
    }
    ApplyInputAssembly();
    ApplySamplers();
    glDrawArrays(
        GlEnums::Topology(mFixed.topology), static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
}

void DeviceContext::ResolveOpaque(const RenderTargetView& destination, const RenderTargetView& source)
{
    if (!destination || !source) {
        return;
    }
    const Texture2DDesc& from = source.Texture()->Desc();
    const Texture2DDesc& to = destination.Texture()->Desc();
    // The source must be multisampled RGBA and the destination single-sample RGBA of the same
    // width and height.
    if (from.SampleCount < 2 || to.SampleCount != 1 || from.Format != Format::R8G8B8A8UNorm
        || to.Format != Format::R8G8B8A8UNorm || from.Width != to.Width || from.Height != to.Height) {
        throw GameException("The resolve pass averages the samples of a multisampled RGBA colour target into a "
                            "single-sample one of the same size; the source has "
            + std::to_string(from.SampleCount) + ".");
    }
    // The viewport covers the whole destination, so each pixel averages its source samples.
    DrawFullScreenPass(destination, source,
        {0.0f, 0.0f, static_cast<float>(to.Width), static_cast<float>(to.Height), 0.0f, 1.0f},
        "framework/ResolveOpaque.frag", mResolvePixelShader);
}

void DeviceContext::ConvertToNv12(const RenderTargetView& destination, const RenderTargetView& source)
{
    if (!destination || !source) {
        return;
    }
    const Texture2DDesc& from = source.Texture()->Desc();
    const Texture2DDesc& to = destination.Texture()->Desc();
    if (from.SampleCount != 1 || to.SampleCount != 1 || from.Format != Format::R8G8B8A8UNorm
        || to.Format != Format::R8G8B8A8UNorm
        || from.Width % 4 != 0 || from.Height % 2 != 0
        || !(Nv12TargetSize(from.Width, from.Height) == TargetSize{to.Width, to.Height})) {
        throw GameException("The NV12 pass converts a single-sample RGBA picture, its width a multiple of 4 and its "
                            "height even, into an RGBA target of a quarter its width and one and a half its height.");
    }
    // Two passes rather than one that branches on the row: the software rasterizer would run both
    // branches for every pixel.
    const auto width = static_cast<float>(to.Width);
    const auto lumaRows = static_cast<float>(from.Height);
    // The luma pass fills a viewport 1080 rows tall at y 0; the chroma pass fills one 540 rows
    // tall at y 1080, for a 1080-row source.
    DrawFullScreenPass(destination, source, {0.0f, 0.0f, width, lumaRows, 0.0f, 1.0f}, "framework/PictureToLuma.frag",
        mLumaPixelShader);
    DrawFullScreenPass(destination, source, {0.0f, lumaRows, width, lumaRows / 2.0f, 0.0f, 1.0f},
        "framework/PictureToChroma.frag", mChromaPixelShader);
}

// A pass over the area of the destination with every test and blend off; leaves the bound targets
// and states as they were.
void DeviceContext::DrawFullScreenPass(const RenderTargetView& destination, const RenderTargetView& source,
    const Viewport& area, std::string_view shaderKey, PixelShader& shader)
{
    // The shaders are compiled on the first pass that needs them and kept in the members for later
    // passes.
    if (!mFullScreenVertexShader) {
        CreateVertexShader(mDevice, "framework/FullScreen.vert", mFullScreenVertexShader);
    }
    if (!shader) {
        CreatePixelShader(mDevice, shaderKey, shader);
    }
    // Saved so RestoreAfterFullScreenPass can rebind it.
    const GLuint framebuffer = BoundDrawFramebuffer();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination.Framebuffer());
    mApplied.Viewport(area);
    using Capability = GlStateCache::Capability;
    // Every test and blend is turned off so the shader's output lands unchanged in the
    // destination.
    for (const Capability off : {Capability::AlphaToCoverage, Capability::Blend, Capability::SampleMask,
             Capability::DepthTest, Capability::StencilTest, Capability::CullFace, Capability::ScissorTest}) {
        mApplied.Enable(off, false);
    }
    mApplied.ColorMask(ColorWriteAll);
    mApplied.PolygonMode(GL_FILL);
    mApplied.UseStage(
        mPipeline.Get(), GL_VERTEX_SHADER_BIT, mFullScreenVertexShader.Serial(), mFullScreenVertexShader.Name());
    mApplied.UseStage(mPipeline.Get(), GL_FRAGMENT_SHADER_BIT, shader.Serial(), shader.Name());
    // The empty vertex array carries no buffers; three vertices are drawn without attributes.
    mApplied.BindVertexArray(mEmptyVertexArray.Serial(), mEmptyVertexArray.Get());
    // The source goes on unit 0; RestoreAfterFullScreenPass puts slot 0's own texture back.
    mApplied.BindTextureUnit(0, source.Texture()->Serial(), source.Texture()->Name());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RestoreAfterFullScreenPass(framebuffer);
}

void DeviceContext::RestoreAfterFullScreenPass(std::uint32_t framebuffer)
{
    // Framebuffer, viewport, the three fixed-state groups, both shader stages and texture unit 0
    // are the state a pass changes; the vertex array is not restored because the next draw rebinds
    // it through ApplyInputAssembly.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    mApplied.Viewport(mViewport);
    ApplyBlend();
    ApplyDepthStencil();
    ApplyRasterizer();
    mApplied.UseStage(mPipeline.Get(), GL_VERTEX_SHADER_BIT, mVertexShader.serial, mVertexShader.name);
    mApplied.UseStage(mPipeline.Get(), GL_FRAGMENT_SHADER_BIT, mPixelShader.serial, mPixelShader.name);
    mApplied.BindTextureUnit(0, mTextures[0].serial, mTextures[0].name);
}

void DeviceContext::CopyTargetToStaging(const RenderTargetView& source, const Buffer& staging, StagingOrder order)
{
    if (!source || !staging) {
        return;
    }
    const Texture2DDesc& desc = source.Texture()->Desc();
    // Needs a single-sample source and room for four bytes a pixel: 640 × 480 needs 1,228,800
    // bytes; otherwise nothing is copied.
    if (desc.SampleCount != 1 || staging.Desc().ByteWidth < desc.Width * desc.Height * 4) {
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.Framebuffer());
    glBindBuffer(GL_PIXEL_PACK_BUFFER, staging.Name());
    // With a pixel pack buffer bound, the null pointer means offset 0 in that buffer.
    glReadPixels(0, 0, static_cast<GLsizei>(desc.Width), static_cast<GLsizei>(desc.Height),
        order == StagingOrder::Rgba ? GL_RGBA : GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // Both bindings are undone so later pixel transfers and reads do not go to this buffer or
    // framebuffer.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void DeviceContext::CopyResource(const Texture2D& destination, const Texture2D& source)
{
    const Texture2DDesc& desc = source.Desc();
    CopyResource(destination, source, WholeArea(desc));
}

void DeviceContext::CopyResource(const Texture2D& destination, const Texture2D& source, const PixelArea& area)
{
    const Texture2DDesc& desc = source.Desc();
    // The two descriptions must be equal and the area inside the texture; otherwise nothing is
    // copied.
    if (!(destination.Desc() == desc) || !IsPartOf(area, desc)) {
        return;
    }
    // A multisampled texture must be named with the multisample target.
    const GLenum target = desc.SampleCount > 1 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D;
    glCopyImageSubData(source.Name(), target, 0, area.left, area.top, 0, destination.Name(), target, 0, area.left,
        area.top, 0, area.right - area.left, area.bottom - area.top, 1);
}

std::vector<std::uint32_t> DeviceContext::ReadDepthStencil(const Texture2D& texture, const PixelArea& area)
{
    const Texture2DDesc& desc = texture.Desc();
    // Only single-sample D24S8 textures are read; any other case returns an empty vector.
    if (desc.SampleCount != 1 || desc.Format != Format::D24UNormS8UInt || !IsPartOf(area, desc)) {
        return {};
    }
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    std::vector<std::uint32_t> values(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Each value is four bytes, so with alignment 4 the rows come back packed with no gaps.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL_UNSIGNED_INT_24_8 puts the depth in the upper 24 bits of each value and the stencil in
    // the lower 8.
    glGetTextureSubImage(texture.Name(), 0, area.left, area.top, 0, width, height, 1, GL_DEPTH_STENCIL,
        GL_UNSIGNED_INT_24_8, static_cast<GLsizei>(values.size() * sizeof(std::uint32_t)), values.data());
    return values;
}

void DeviceContext::End(EventQuery& query)
{
    // The new fence replaces whatever fence query held.
    query = EventQuery(GlSync(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0), mDevice.Context()));
}

bool DeviceContext::IsDone(const EventQuery& query)
{
    // A query that was never ended counts as done.
    if (!query) {
        return true;
    }
    // Flushing makes sure the GPU gets to the mark at all; a zero timeout never waits.
    const GLenum state = glClientWaitSync(static_cast<GLsync>(query.Fence()), GL_SYNC_FLUSH_COMMANDS_BIT, 0);
    // An expired timeout or a failed wait reads as not done.
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED;
}

void DeviceContext::ApplyInputAssembly()
{
    // Without a layout the empty vertex array and its own record of attachments are used.
    const GLuint vertexArray = mLayout != nullptr ? mLayout->Name() : mEmptyVertexArray.Get();
    mApplied.BindVertexArray(mLayout != nullptr ? mLayout->Serial() : mEmptyVertexArray.Serial(), vertexArray);
    VertexArrayBuffers& attached = mLayout != nullptr ? mLayout->Attached() : mEmptyArrayBuffers;
    if (mLayout != nullptr) {
        for (std::uint32_t slot = 0; slot < mVertexBuffers.size(); ++slot) {
            const VertexBufferBinding& binding = mVertexBuffers[slot];
            // Only non-empty bindings that differ from what the array last had are attached again.
            if (binding.buffer != 0 && !(attached.vertexBuffers[slot] == binding)) {
                glVertexArrayVertexBuffer(vertexArray, slot, binding.buffer, binding.offset,
                    static_cast<GLsizei>(binding.stride));
                attached.vertexBuffers[slot] = binding;
            }
        }
    }
    // Compared by serial rather than name, so a buffer that reuses a deleted buffer's name is
    // still attached.
    if (attached.indexBuffer != mIndexSerial) {
        glVertexArrayElementBuffer(vertexArray, mIndexBuffer);
        attached.indexBuffer = mIndexSerial;
    }
}

void DeviceContext::ApplySamplers()
{
    for (std::uint32_t slot = 0; slot < TextureSlotCount; ++slot) {
        if (mTextures[slot].name != 0) {
            // A texture slot with no sampler of its own takes slot 0's; if that is empty too, name
            // 0 unbinds the sampler.
            const Bound& sampler = mSamplers[slot].name != 0 ? mSamplers[slot] : mSamplers[0];
            mApplied.BindSampler(slot, sampler.serial, sampler.name);
        }
    }
}

void DeviceContext::ApplyBlend()
{
    const RenderTargetBlendDesc& target = mFixed.blend.RenderTarget;
    mApplied.Enable(GlStateCache::Capability::AlphaToCoverage, mFixed.blend.AlphaToCoverageEnable);
    mApplied.Enable(GlStateCache::Capability::Blend, target.BlendEnable);
    mApplied.BlendFunc(GlEnums::BlendFactor(target.SrcBlend), GlEnums::BlendFactor(target.DestBlend),
        GlEnums::BlendFactor(target.SrcBlendAlpha), GlEnums::BlendFactor(target.DestBlendAlpha));
    mApplied.BlendEquation(GlEnums::BlendEquation(target.BlendOp), GlEnums::BlendEquation(target.BlendOpAlpha));
    mApplied.ColorMask(target.RenderTargetWriteMask);
    mApplied.BlendColor(mFixed.blendFactor);
    // The sample mask is only enabled when it is not all ones, which would pass every sample
    // anyway.
    mApplied.Enable(GlStateCache::Capability::SampleMask, mFixed.sampleMask != 0xFFFFFFFFu);
    mApplied.SampleMask(mFixed.sampleMask);
}

void DeviceContext::ApplyDepthStencil()
{
    const DepthStencilDesc& desc = mFixed.depthStencil;
    mApplied.Enable(GlStateCache::Capability::DepthTest, desc.DepthEnable);
    mApplied.DepthMask(desc.DepthWriteAll);
    mApplied.DepthFunc(GlEnums::Comparison(desc.DepthFunc));
    mApplied.Enable(GlStateCache::Capability::StencilTest, desc.StencilEnable);
    const auto reference = static_cast<GLint>(mFixed.stencilRef);
    // Face 0 is the front and 1 the back; both share the one reference value and read mask.
    const auto applyFace = [&](int face, const DepthStencilOpDesc& op) {
        mApplied.StencilFunc(face, GlEnums::Comparison(op.StencilFunc), reference, desc.StencilReadMask);
        mApplied.StencilOp(face, GlEnums::Stencil(op.StencilFailOp), GlEnums::Stencil(op.StencilDepthFailOp),
            GlEnums::Stencil(op.StencilPassOp));
        mApplied.StencilWriteMask(face, desc.StencilWriteMask);
    };
    applyFace(0, desc.FrontFace);
    applyFace(1, desc.BackFace);
}

void DeviceContext::ApplyRasterizer()
{
    const RasterizerDesc& desc = mFixed.rasterizer;
    mApplied.PolygonMode(desc.FillMode == FillMode::Wireframe ? GL_LINE : GL_FILL);
    // CullMode::None turns culling off; any other mode culls the front or back face.
    mApplied.Enable(GlStateCache::Capability::CullFace, desc.CullMode != CullMode::None);
    mApplied.CullFace(desc.CullMode == CullMode::Front ? GL_FRONT : GL_BACK);
    mApplied.FrontFace(GlFrontFace(desc.FrontCounterClockwise));
    // Depth clamping is on exactly when depth clipping is off.
    mApplied.Enable(GlStateCache::Capability::DepthClamp, !desc.DepthClipEnable);
    // The scissor is on when the state asks for it or a limit is set; only a limit sets the
    // rectangle, so left 100 and right 300 give a width of 200.
    mApplied.Enable(GlStateCache::Capability::ScissorTest, desc.ScissorEnable || mLimit.has_value());
    if (mLimit) {
        mApplied.Scissor(mLimit->left, mLimit->top, mLimit->right - mLimit->left, mLimit->bottom - mLimit->top);
    }
    // Polygon offset is enabled when either bias is nonzero; the slope bias becomes GL's factor
    // and the depth bias its units.
    mApplied.Enable(GlStateCache::Capability::PolygonOffsetFill, desc.DepthBias != 0 || desc.SlopeScaledDepthBias != 0.0f);
    mApplied.PolygonOffset(desc.SlopeScaledDepthBias, static_cast<float>(desc.DepthBias));
}
}
