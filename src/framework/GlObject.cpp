// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/GlObject.h"

#include "framework/FactorySingleton.h"
#include "framework/GameException.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdio>
#include <utility>

namespace Library
{
namespace
{
// The same text as FactorySingleton's, so both ways of failing to get OpenGL 4.5 report alike.
constexpr const char* NoOpenGl45 = FactorySingleton::NoOpenGlMessage;

std::uint64_t NextSerial()
{
    // Atomic, because games on different threads create objects at once; counting starts at 1, so
    // 0 stays the serial of an empty name.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

#ifndef NDEBUG
// Debug builds report what the driver finds wrong as it happens, instead of a glGetError after
// every call.
void GLAPIENTRY ReportGlMessage(GLenum, GLenum type, GLuint, GLenum severity, GLsizei, const GLchar* message, const void*)
{
    // Only errors and high-severity messages are printed.
    if (type == GL_DEBUG_TYPE_ERROR || severity == GL_DEBUG_SEVERITY_HIGH) {
        std::fprintf(stderr, "OpenGL: %s\n", message);
    }
}

constexpr EGLint DebugContext = EGL_TRUE;
#else
constexpr EGLint DebugContext = EGL_FALSE;
#endif

EGLContext CreateCoreContext(EGLDisplay display)
{
    // Desktop OpenGL, not OpenGL ES, must be bound before the context is created.
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        throw GameException(NoOpenGl45, eglGetError());
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 4, EGL_CONTEXT_MINOR_VERSION, 5,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_CONTEXT_OPENGL_DEBUG, DebugContext,
        EGL_NONE};
    // No config and no shared context: the context has its own objects and is used without any
    // surface.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        throw GameException(NoOpenGl45, eglGetError());
    }
    return context;
}
}

// The creating thread becomes the owner; MakeCurrent refuses any other thread.
EglContext::EglContext()
    : mDisplay(FactorySingleton::GetEglDisplay()), mOwnerThread(std::this_thread::get_id())
{
    mContext = CreateCoreContext(mDisplay);
    MakeCurrent();
    // The version is read from the current context, so it can be checked only after MakeCurrent;
    // the context is destroyed here because a throwing constructor gets no destructor.
    if (epoxy_gl_version() < 45) {
        eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(mDisplay, mContext);
        throw GameException(NoOpenGl45);
    }
    // Direct3D conventions keep the scene math unchanged: row 0 of every target is the top of
    // the picture and clip-space depth runs from 0 to 1.
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
#ifndef NDEBUG
    glEnable(GL_DEBUG_OUTPUT);
    glDebugMessageCallback(ReportGlMessage, nullptr);
#endif
    // Rows are packed without padding, so a row of any width is exactly width × bytes-per-pixel.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

EglContext::~EglContext()
{
    // Unbinds only when current on this thread before destroying the context.
    if (IsCurrent()) {
        eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(mDisplay, mContext);
}

bool EglContext::IsCurrent() const
{
    return eglGetCurrentContext() == mContext;
}

void EglContext::MakeCurrent()
{
    // An already current context returns before the thread check.
    if (IsCurrent()) {
        return;
    }
    if (std::this_thread::get_id() != mOwnerThread) {
        throw GameException("The game's graphics context can only be used by the thread that created it.");
    }
    if (eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext) != EGL_TRUE) {
        throw GameException("eglMakeCurrent() failed.", eglGetError());
    }
}

std::thread::id EglContext::OwnerThread() const
{
    return mOwnerThread;
}

bool EglContext::MakeCurrentFor(void*& previousContext)
{
    // Unlike MakeCurrent, this checks no owner thread and throws nothing; it records what was
    // current so WithCurrent can put it back.
    previousContext = eglGetCurrentContext();
    return eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, mContext) == EGL_TRUE;
}

void EglContext::RestorePrevious(void* previousContext)
{
    // Restores the recorded context, which may be none.
    eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(previousContext));
}

GlName::GlName(GlKind kind, std::uint32_t name, std::weak_ptr<EglContext> owner)
    : mKind(kind), mName(name), mSerial(name != 0 ? NextSerial() : 0), mOwner(std::move(owner))
{
}

GlName::~GlName()
{
    Release();
}

GlName::GlName(GlName&& other) noexcept
    : mKind(other.mKind)
    , mName(std::exchange(other.mName, 0))
    , mSerial(std::exchange(other.mSerial, 0))
    , mOwner(std::move(other.mOwner))
{
}

GlName& GlName::operator=(GlName&& other) noexcept
{
    // Self-move is a no-op; otherwise the object held so far is deleted before taking the other's.
    if (this != &other) {
        Release();
        mKind = other.mKind;
        mName = std::exchange(other.mName, 0);
        mSerial = std::exchange(other.mSerial, 0);
        mOwner = std::move(other.mOwner);
    }
    return *this;
}

void GlName::Release() noexcept
{
    const auto owner = mOwner.lock();
    // The name is cleared before deleting, so a second Release does nothing; an expired owner
    // means the context and its objects are already gone.
    const GLuint name = std::exchange(mName, 0);
    mSerial = 0;
    if (!owner || name == 0) {
        return;
    }
    owner->WithCurrent([this, name] {
        switch (mKind) {
        case GlKind::Buffer: glDeleteBuffers(1, &name); break;
        case GlKind::Texture: glDeleteTextures(1, &name); break;
        case GlKind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case GlKind::VertexArray: glDeleteVertexArrays(1, &name); break;
        case GlKind::Sampler: glDeleteSamplers(1, &name); break;
        // Programs are deleted one by name, unlike the other kinds, which take a count.
        case GlKind::Program: glDeleteProgram(name); break;
        case GlKind::ProgramPipeline: glDeleteProgramPipelines(1, &name); break;
        }
    });
}

GlSync::GlSync(void* sync, std::weak_ptr<EglContext> owner) : mSync(sync), mOwner(std::move(owner))
{
}

GlSync::~GlSync()
{
    Release();
}

GlSync::GlSync(GlSync&& other) noexcept : mSync(std::exchange(other.mSync, nullptr)), mOwner(std::move(other.mOwner))
{
}

GlSync& GlSync::operator=(GlSync&& other) noexcept
{
    if (this != &other) {
        Release();
        mSync = std::exchange(other.mSync, nullptr);
        mOwner = std::move(other.mOwner);
    }
    return *this;
}

void GlSync::Release() noexcept
{
    const auto owner = mOwner.lock();
    // Cleared first like a name; the fence is deleted only while its context lives.
    void* sync = std::exchange(mSync, nullptr);
    if (owner && sync != nullptr) {
        owner->WithCurrent([sync] { glDeleteSync(static_cast<GLsync>(sync)); });
    }
}
}
