// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/GraphicsDevice.h"

#include "framework/GlEnums.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <string>
#include <string_view>

namespace Library
{
namespace
{
// Longest program log, in characters, kept in an error detail; a longer log is cut to this length
// and "..." is appended.
constexpr std::size_t MaxLogLength = 800;

// Shorthand for the invalid-argument result that every validation below returns, with its message
// as the detail.
GpuResult Invalid(std::string detail)
{
    return {ResultInvalidArg, std::move(detail)};
}

// Creation-time check only: the pipeline is never stalled by glGetError while frames are drawn.
GpuResult TakeGlError(const char* step)
{
    // Only the first queued error decides the result.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return {};
    }
    // Any further queued errors are drained, so the next creation check does not see errors raised
    // by this step.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Out of memory keeps its own code; any other error becomes an invalid argument, with the step
    // text and the numeric enum in the detail.
    return {error == GL_OUT_OF_MEMORY ? ResultOutOfMemory : ResultInvalidArg,
        std::string(step) + " reported GL error " + std::to_string(error)};
}

std::string TrimmedLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating NUL; at least one byte is allocated so data() has
    // room even when the program has no log.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    // Cutting at the first NUL drops the terminator and anything after it.
    log.erase(std::find(log.begin(), log.end(), '\0'), log.end());
    while (!log.empty() && std::isspace(static_cast<unsigned char>(log.back()))) {
        log.pop_back();
    }
    // A 1000-character log keeps its first 800 characters and ends in "...", 803 characters in
    // all.
    if (log.size() > MaxLogLength) {
        log.resize(MaxLogLength);
        log += "...";
    }
    return log;
}

GLint MinFilter(Filter filter)
{
    switch (filter) {
    case Filter::MinMagMipPoint: return GL_NEAREST_MIPMAP_NEAREST;
    case Filter::MinMagLinearMipPoint: return GL_LINEAR_MIPMAP_NEAREST;
    case Filter::MinMagMipLinear: return GL_LINEAR_MIPMAP_LINEAR;
    }
    // Reached only for a value outside the three named filters, which fall back to trilinear.
    return GL_LINEAR_MIPMAP_LINEAR;
}

GpuResult ValidateBuffer(const BufferDesc& desc, const void* initialData)
{
    if (desc.ByteWidth == 0) {
        return Invalid("a buffer needs at least one byte");
    }
    // Immutable storage is created without update or map flags, so its content can only come from
    // here.
    if (desc.Usage == Usage::Immutable && initialData == nullptr) {
        return Invalid("an immutable buffer needs initial data");
    }
    // Constant buffers are std140 blocks, sized in 16-byte rows: 48 bytes passes, 40 is refused.
    if ((desc.BindFlags & BindConstantBuffer) != 0 && desc.ByteWidth % 16 != 0) {
        return Invalid("a constant buffer's size must be a multiple of 16 bytes");
    }
    return {};
}

// Buffers rewritten while frames run keep mutable storage, so that a discarding map or a whole
// update can hand the driver fresh memory instead of waiting for earlier draws to finish.
void AllocateStorage(GLuint buffer, const BufferDesc& desc, const void* initialData)
{
    switch (desc.Usage) {
    case Usage::Default: glNamedBufferData(buffer, desc.ByteWidth, initialData, GL_DYNAMIC_DRAW); break;
    case Usage::Dynamic: glNamedBufferData(buffer, desc.ByteWidth, initialData, GL_STREAM_DRAW); break;
    // Flags 0 allow neither mapping nor later updates of this buffer.
    case Usage::Immutable: glNamedBufferStorage(buffer, desc.ByteWidth, initialData, 0); break;
    case Usage::Staging:
        // Staging buffers can only be mapped for reading, with the hint that their storage should
        // live in client memory.
        glNamedBufferStorage(buffer, desc.ByteWidth, initialData, GL_MAP_READ_BIT | GL_CLIENT_STORAGE_BIT);
        break;
    }
}

GpuResult ValidateTexture(const Texture2DDesc& desc, const SubresourceData* initialData)
{
    GLint maxSize = 0;
    // The limit is asked from the current context each time; both sides must lie in 1..limit.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    const auto limit = static_cast<std::uint32_t>(maxSize);
    if (desc.Width == 0 || desc.Height == 0 || desc.Width > limit || desc.Height > limit) {
        return Invalid("texture size " + std::to_string(desc.Width) + " x " + std::to_string(desc.Height)
            + " is outside 1.." + std::to_string(limit));
    }
    if (GlEnums::InternalFormat(desc.Format) == GL_NONE || desc.SampleCount == 0) {
        return Invalid("unsupported texture format or sample count");
    }
    // MipLevels 0 (a full chain) or above 1 needs initial pixels because the levels are generated
    // from level 0 after upload, and a multisampled texture cannot have them.
    if (desc.MipLevels != 1 && (desc.SampleCount > 1 || initialData == nullptr)) {
        return Invalid("a mip chain needs a single-sample texture with initial pixels");
    }
    // Pixels are 4 bytes, so the pitch must hold whole pixels and at least one row: a width of 100
    // needs a pitch of at least 400 that is a multiple of 4.
    if (initialData && (desc.SampleCount > 1 || initialData->Data == nullptr || initialData->RowPitch % 4 != 0
            || initialData->RowPitch < desc.Width * 4)) {
        return Invalid("initial pixels need a single-sample texture and a row pitch of whole pixels");
    }
    return {};
}

void UploadPixels(GLuint texture, const Texture2DDesc& desc, const SubresourceData& initialData)
{
    // Only B8G8R8A8 uploads as BGRA; every other format is read as RGBA bytes.
    const GLenum layout = desc.Format == Format::B8G8R8A8UNorm ? GL_BGRA : GL_RGBA;
    // GL takes the row length in pixels: a 512-byte pitch gives 128, so padding at the end of each
    // row is skipped.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(initialData.RowPitch / 4));
    glTextureSubImage2D(texture, 0, 0, 0, static_cast<GLsizei>(desc.Width), static_cast<GLsizei>(desc.Height),
        layout, GL_UNSIGNED_BYTE, initialData.Data);
    // Reset to the default 0 so that later uploads of tightly packed rows are not read with this
    // stride.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

GLsizei MipLevelCount(const Texture2DDesc& desc)
{
    // MipLevels 0 means a full chain down to 1x1, whose length is the bit width of the longer
    // side: 1024 gives 11 levels and 1000 gives 10 (1000, 500, ..., 3, 1).
    if (desc.MipLevels != 0) {
        return static_cast<GLsizei>(desc.MipLevels);
    }
    return static_cast<GLsizei>(std::bit_width(std::max(desc.Width, desc.Height)));
}

bool IsSoftwareRasterizer()
{
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A null renderer string counts as a hardware renderer, not a software one.
    const std::string_view name = renderer != nullptr ? renderer : "";
    return name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos;
}

// Anisotropic filtering is core from OpenGL 4.6 and an extension before; where neither is there
// the sampler stays trilinear. So it does on Mesa's software rasterizer: its anisotropic sampler
// (Mesa 22.3) never finishes a draw of some photo transitions' footprints, and a frame would hang.
float AnisotropyLimit()
{
    // epoxy_gl_version reports major * 10 + minor, so 46 is OpenGL 4.6; returning 1 means no
    // anisotropic filtering.
    if (IsSoftwareRasterizer()
        || (epoxy_gl_version() < 46 && !epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")
            && !epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))) {
        return 1.0f;
    }
    GLfloat limit = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &limit);
    return limit;
}
}

GraphicsDevice::GraphicsDevice() : mContext(std::make_shared<EglContext>())
{
}

void GraphicsDevice::MakeCurrent()
{
    mContext->MakeCurrent();
}

std::uint32_t GraphicsDevice::MaxSampleCount() const
{
    // Made current first because several devices may share this thread and glGetIntegerv reads
    // whichever context is current.
    mContext->MakeCurrent();
    GLint colour = 0;
    GLint depth = 0;
    glGetIntegerv(GL_MAX_COLOR_TEXTURE_SAMPLES, &colour);
    glGetIntegerv(GL_MAX_DEPTH_TEXTURE_SAMPLES, &depth);
    // The smaller of the two limits suits targets of either kind; a negative value is clamped to
    // 0.
    return static_cast<std::uint32_t>(std::max(0, std::min(colour, depth)));
}

GlName GraphicsDevice::MakeName(GlKind kind, std::uint32_t name) const
{
    // Ties the GL name to this device's context.
    return GlName(kind, name, mContext);
}

GpuResult GraphicsDevice::CreateBuffer(const BufferDesc& desc, const void* initialData, Buffer& out)
{
    mContext->MakeCurrent();
    // out is cleared before validation, so any failure leaves it empty rather than holding an
    // older buffer.
    out = Buffer();
    if (auto invalid = ValidateBuffer(desc, initialData); invalid.Failed()) {
        return invalid;
    }
    GLuint name = 0;
    glCreateBuffers(1, &name);
    // The name is wrapped right after creation, so each return below leaves it with owned rather
    // than as a bare integer.
    GlName owned = MakeName(GlKind::Buffer, name);
    AllocateStorage(name, desc, initialData);
    // Errors from whichever allocation call AllocateStorage made are collected here in one check.
    if (auto error = TakeGlError("glNamedBufferStorage"); error.Failed()) {
        return error;
    }
    out = Buffer(std::move(owned), desc);
    return {};
}

GpuResult GraphicsDevice::CreateTexture2D(
    const Texture2DDesc& desc, const SubresourceData* initialData, std::shared_ptr<Texture2D>& out)
{
    mContext->MakeCurrent();
    out.reset();
    if (auto invalid = ValidateTexture(desc, initialData); invalid.Failed()) {
        return invalid;
    }
    const bool multisampled = desc.SampleCount > 1;
    GLuint name = 0;
    glCreateTextures(multisampled ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D, 1, &name);
    GlName owned = MakeName(GlKind::Texture, name);
    const auto width = static_cast<GLsizei>(desc.Width);
    const auto height = static_cast<GLsizei>(desc.Height);
    // Multisampled storage has a single level and takes no pixels; ValidateTexture has already
    // refused initial data and mip chains for it.
    if (multisampled) {
        glTextureStorage2DMultisample(name, static_cast<GLsizei>(desc.SampleCount),
            GlEnums::InternalFormat(desc.Format), width, height, GL_TRUE);
    } else {
        const GLsizei levels = MipLevelCount(desc);
        glTextureStorage2D(name, levels, GlEnums::InternalFormat(desc.Format), width, height);
        // MAX_LEVEL is capped at the last allocated level, so sampling never looks for a level the
        // storage lacks.
        glTextureParameteri(name, GL_TEXTURE_MAX_LEVEL, levels - 1);
        // Pixels go into level 0 before the chain is generated from them; in the other order the
        // smaller levels would be built from undefined content.
        if (initialData) {
            UploadPixels(name, desc, *initialData);
        }
        if (levels > 1) {
            glGenerateTextureMipmap(name);
        }
    }
    // One check covers storage, upload and mip generation.
    if (auto error = TakeGlError("glTextureStorage2D"); error.Failed()) {
        return error;
    }
    out = std::make_shared<Texture2D>(std::move(owned), desc);
    return {};
}

GpuResult GraphicsDevice::CreateShaderResourceView(const std::shared_ptr<Texture2D>& texture, ShaderResourceView& out)
{
    // No GL object is made here, so no current context is needed; the view shares ownership of the
    // texture.
    out = ShaderResourceView();
    if (!texture || (texture->Desc().BindFlags & BindShaderResource) == 0 || texture->Desc().SampleCount != 1) {
        return Invalid("a shader resource view needs a single-sample texture bound as shader resource");
    }
    out = ShaderResourceView(texture);
    return {};
}

GpuResult GraphicsDevice::CreateRenderTargetView(const std::shared_ptr<Texture2D>& texture, RenderTargetView& out)
{
    mContext->MakeCurrent();
    out = RenderTargetView();
    if (!texture || (texture->Desc().BindFlags & BindRenderTarget) == 0) {
        return Invalid("a render target view needs a texture bound as render target");
    }
    GLuint framebuffer = 0;
    glCreateFramebuffers(1, &framebuffer);
    GlName owned = MakeName(GlKind::Framebuffer, framebuffer);
    // Level 0 of the texture is the framebuffer's only colour attachment.
    glNamedFramebufferTexture(framebuffer, GL_COLOR_ATTACHMENT0, texture->Name(), 0);
    // An incomplete framebuffer, such as one whose format cannot be rendered to, is reported as a
    // general failure rather than an invalid argument.
    if (glCheckNamedFramebufferStatus(framebuffer, GL_DRAW_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        return {ResultFail, "the colour target framebuffer is incomplete"};
    }
    out = RenderTargetView(texture, std::move(owned));
    return {};
}

GpuResult GraphicsDevice::CreateDepthStencilView(const std::shared_ptr<Texture2D>& texture, DepthStencilView& out)
{
    out = DepthStencilView();
    // Only D24S8 textures are accepted; as with the shader resource view, no GL object is created.
    if (!texture || (texture->Desc().BindFlags & BindDepthStencil) == 0
        || texture->Desc().Format != Format::D24UNormS8UInt) {
        return Invalid("a depth-stencil view needs a D24S8 texture bound as depth-stencil");
    }
    out = DepthStencilView(texture);
    return {};
}

GpuResult GraphicsDevice::CreateProgram(
    std::uint32_t stage, std::string_view name, std::string_view source, GlName& out)
{
    mContext->MakeCurrent();
    // Copied because a string_view need not end in NUL, while GL reads a C string.
    const std::string text(source);
    const char* sources[] = {text.c_str()};
    // glCreateShaderProgramv compiles and links a separable single-stage program in one call; 0
    // means no program was created at all.
    const GLuint program = glCreateShaderProgramv(stage, 1, sources);
    GlName owned = MakeName(GlKind::Program, program);
    GLint linked = GL_FALSE;
    if (program != 0) {
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
    }
    if (linked != GL_TRUE) {
        // The detail reads "name: log", or "name: no program" when there is no program to hold a
        // log.
        return {ResultFail, std::string(name) + ": " + (program != 0 ? TrimmedLog(program) : "no program")};
    }
    out = std::move(owned);
    return {};
}

template <typename Shader>
GpuResult GraphicsDevice::CreateShader(
    std::uint32_t stage, std::string_view name, std::string_view source, Shader& out)
{
    // out stays empty unless the program links; the shader keeps its name for later messages.
    out = Shader();
    GlName program;
    GpuResult result = CreateProgram(stage, name, source, program);
    if (!result.Failed()) {
        out = Shader(std::move(program), std::string(name));
    }
    return result;
}

GpuResult GraphicsDevice::CreateVertexShader(std::string_view name, std::string_view source, VertexShader& out)
{
    return CreateShader(GL_VERTEX_SHADER, name, source, out);
}

GpuResult GraphicsDevice::CreatePixelShader(std::string_view name, std::string_view source, PixelShader& out)
{
    return CreateShader(GL_FRAGMENT_SHADER, name, source, out);
}

GpuResult GraphicsDevice::CreateComputeShader(std::string_view name, std::string_view source, ComputeShader& out)
{
    return CreateShader(GL_COMPUTE_SHADER, name, source, out);
}

GpuResult GraphicsDevice::CreateInputLayout(
    std::span<const InputElementDesc> elements, const VertexShader& shader, InputLayout& out)
{
    mContext->MakeCurrent();
    out = InputLayout();
    if (!shader || elements.empty()) {
        return Invalid("an input layout needs elements and a vertex shader");
    }
    GLuint vertexArray = 0;
    glCreateVertexArrays(1, &vertexArray);
    GlName owned = MakeName(GlKind::VertexArray, vertexArray);
    // The running end offset of each of the 16 input slots; an appended element starts where the
    // previous element of its slot ended.
    std::uint32_t slotOffsets[16] = {};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const InputElementDesc& element = elements[i];
        const GlEnums::VertexFormat format = GlEnums::VertexAttribute(element.Format);
        if (format.components == 0 || element.InputSlot >= 16) {
            return Invalid(std::string("unsupported input element ") + element.SemanticName);
        }
        // If a first element sits at offset 0 and takes 12 bytes, its slot's end becomes 12, so
        // the next appended element in that slot starts at 12.
        const std::uint32_t offset =
            element.AlignedByteOffset == AppendAlignedElement ? slotOffsets[element.InputSlot] : element.AlignedByteOffset;
        // The location is the element's index, matching layout(location = i) in the shader.
        const auto location = static_cast<GLuint>(i);
        glEnableVertexArrayAttrib(vertexArray, location);
        if (format.integer) {
            glVertexArrayAttribIFormat(vertexArray, location, format.components, format.type, offset);
        } else {
            glVertexArrayAttribFormat(vertexArray, location, format.components, format.type, format.normalized, offset);
        }
        glVertexArrayAttribBinding(vertexArray, location, element.InputSlot);
        slotOffsets[element.InputSlot] = offset + format.bytes;
    }
    out = InputLayout(std::move(owned));
    return {};
}

GpuResult GraphicsDevice::CreateSamplerState(const SamplerDesc& desc, SamplerState& out)
{
    mContext->MakeCurrent();
    out = SamplerState();
    GLuint sampler = 0;
    glCreateSamplers(1, &sampler);
    GlName owned = MakeName(GlKind::Sampler, sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, MinFilter(desc.Filter));
    // Magnification uses no mip level, so only point or linear matters: point for MinMagMipPoint,
    // linear otherwise.
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, desc.Filter == Filter::MinMagMipPoint ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(GlEnums::Wrap(desc.AddressU)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(GlEnums::Wrap(desc.AddressV)));
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(GlEnums::Wrap(desc.AddressW)));
    glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, desc.MipLODBias);
    glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, desc.MinLOD);
    glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, desc.MaxLOD);
    glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, desc.BorderColor.data());
    // The effective count is the smaller of the requested and supported values: 16 requested with
    // a limit of 8 gives 8, while a limit of 1 leaves the parameter unset.
    if (desc.MaxAnisotropy > 1) {
        const float anisotropy = std::min(static_cast<float>(desc.MaxAnisotropy), AnisotropyLimit());
        if (anisotropy > 1.0f) {
            glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY, anisotropy);
        }
    }
    if (auto error = TakeGlError("glSamplerParameter"); error.Failed()) {
        return error;
    }
    out = SamplerState(std::move(owned));
    return {};
}

GpuResult GraphicsDevice::CreateBlendState(const BlendDesc& desc, BlendState& out)
{
    // Blend, depth-stencil and rasterizer states only keep their descriptions and create no GL
    // object, so these calls always succeed.
    out = BlendState(desc);
    return {};
}

GpuResult GraphicsDevice::CreateDepthStencilState(const DepthStencilDesc& desc, DepthStencilState& out)
{
    out = DepthStencilState(desc);
    return {};
}

GpuResult GraphicsDevice::CreateRasterizerState(const RasterizerDesc& desc, RasterizerState& out)
{
    out = RasterizerState(desc);
    return {};
}
}
