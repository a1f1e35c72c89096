// SPDX-License-Identifier: GPL-3.0-or-later
// The framed reveal and conceal of PhotoAnimation: reveal quads, the frame ring and the frame
// unfolding, and their sequence within the enter and leave phases.

#include "transitions/PhotoAnimation.h"

#include "framework/GpuHelpers.h"

#include <cstring>

namespace Rendering {

namespace {

// Maps 0 to 1 and any other value to 0, so the conceal always leaves through the edge opposite the
// one the reveal used. For example, mLeftToRight 1 gives fromLeft 0.
int Negated(int fromLeft)
{
    return fromLeft == 0 ? 1 : 0;
}

// The frame lies in the photo's plane. Without multisampling the photo reaches a pixel under the
// frame, so the frame is lifted towards the camera by a few depth steps to win that overlap.
Library::RasterizerState MakeFrameOverPhoto()
{
    Library::RasterizerDesc desc;
    // Uses the same counterclockwise front-face winding as the SolidCullBackCcw state that is used
    // with multisampling, so the two states differ in depth bias.
    desc.FrontCounterClockwise = true;
    desc.DepthBias = -4;
    return Library::RasterizerState(desc);
}

// Built once at static initialisation and shared by every PhotoAnimation; DrawFrameMesh selects it
// only when SmoothsEdges is true.
const Library::RasterizerState FrameOverPhoto = MakeFrameOverPhoto();

}  // namespace

void PhotoAnimation::BuildDropRevealQuad(float t)
{
    // The drop motion has no direction, so 0 is passed. The part of the photo visible at progress
    // t is written into mQuad at mDepth.
    WriteQuad(VisibleRect(MotionStyle::Drop, 0, t, Extents()), mDepth, mQuad);
}

void PhotoAnimation::BuildSideRevealQuad(float t, int fromLeft)
{
    // The caller picks the edge here, unlike the corner reveal, which always follows mLeftToRight.
    WriteQuad(VisibleRect(MotionStyle::Side, fromLeft, t, Extents()), mDepth, mQuad);
}

void PhotoAnimation::BuildCornerRevealQuad(float t)
{
    WriteQuad(VisibleRect(MotionStyle::Corner, mLeftToRight, t, Extents()), mDepth, mQuad);
}

// Runs once per frame of the enter phase. The same SplitReveal split of p decides whether the
// frame is still unfolding or the photo is entering inside a finished frame.
void PhotoAnimation::AnimateReveal(const Library::FrameTime& frameTime, float p)
{
    // step.value is the progress inside whichever part p falls in, not p itself.
    const RevealStep step = SplitReveal(p, Extents(), Frame());
    const auto style = static_cast<MotionStyle>(mMotion);
    // While the frame unfolds, no photo is drawn, and the ring is not drawn either, because of the
    // early return.
    if (step.unfolding) {
        DrawFrameUnfold(style, mLeftToRight, step.value);
        return;
    }
    // The frame span grows in proportion to progress. For example, mFrameSpan 0.2 at step.value
    // 0.5 gives 0.1.
    RenderEnter(frameTime, step.value, mFrameSpan * step.value);
    // Drawn after the photo so that the alpha-blended ring lies over it.
    DrawFrameRing(step.value, mFrameSpan * step.value);
}

// Mirrors AnimateReveal, with the motion style and direction overridden.
void PhotoAnimation::AnimateConceal(const Library::FrameTime& frameTime, float p)
{
    // Whatever the motion style, the photo leaves sideways through the far edge.
    const RevealStep step = SplitReveal(p, Extents(), Frame());
    const int fromLeft = Negated(mLeftToRight);
    if (step.unfolding) {
        // MotionStyle::Side is used whatever mMotion holds, so the unfolding matches the sideways
        // exit.
        DrawFrameUnfold(MotionStyle::Side, fromLeft, step.value);
        return;
    }
    RenderLeave(frameTime, step.value, mFrameSpan * step.value);
    // The explicit overload is needed here; the two-argument one would follow mMotion and
    // mLeftToRight instead of the sideways, opposite-edge exit.
    DrawFrameRing(MotionStyle::Side, fromLeft, step.value, mFrameSpan * step.value);
}

void PhotoAnimation::DrawFrameRing(float t, float span)
{
    // Forwards the animation's own style and direction.
    DrawFrameRing(static_cast<MotionStyle>(mMotion), mLeftToRight, t, span);
}

void PhotoAnimation::DrawFrameRing(MotionStyle style, int fromLeft, float t, float span)
{
    // A zero-initialised buffer of four vertices per ring quad, filled by BuildFrameRing.
    std::array<TexturedVertex, RingQuadCount * 4> ring{};
    BuildFrameRing(style, fromLeft, t, span, Extents(), Frame(), ring);
    // The photo's visible rectangle at t is the hole the ring surrounds; DrawFrameMesh uses it
    // only for edge smoothing.
    DrawFrameMesh(Shared().frameRing, ring, VisibleRect(style, fromLeft, t, Extents()));
}

void PhotoAnimation::DrawFrameUnfold(MotionStyle style, int fromLeft, float q)
{
    switch (style) {
    case MotionStyle::Side:
        DrawFrameUnfoldSide(fromLeft, q);
        break;
    case MotionStyle::Corner:
        DrawFrameUnfoldCorner(fromLeft, q);
        break;
    // MotionStyle::Drop and any unlisted style take the drop unfolding.
    default:
        DrawFrameUnfoldDrop(q);
        break;
    }
}

void PhotoAnimation::DrawFrameUnfoldDrop(float q)
{
    std::array<TexturedVertex, BarsQuadCount * 4> bars{};
    BuildDropUnfold(q, Extents(), Frame(), bars);
    DrawFrameMesh(Shared().frameBars, bars);
}

void PhotoAnimation::DrawFrameUnfoldSide(int fromLeft, float q)
{
    std::array<TexturedVertex, BarsQuadCount * 4> bars{};
    BuildSideUnfold(fromLeft, q, Extents(), Frame(), bars);
    DrawFrameMesh(Shared().frameBars, bars);
}

void PhotoAnimation::DrawFrameUnfoldCorner(int fromLeft, float q)
{
    // The corner unfolding has its own quad count and mesh, unlike the bars that the side and drop
    // unfoldings share.
    std::array<TexturedVertex, CornersQuadCount * 4> corners{};
    BuildCornerUnfold(fromLeft, q, Extents(), Frame(), corners);
    DrawFrameMesh(Shared().frameCorners, corners);
}

bool PhotoAnimation::SmoothsEdges() const
{
    // A target with one sample per pixel is the case in which meshes smooth their own borders in
    // the pixel shader.
    return mGame->SampleCount() == 1;
}

bool PhotoAnimation::FramesDrawn()
{
    const SharedPhotoObjects& shared = Shared();
    // All three must hold: frames are switched on, a frame texture exists, and a photo is visible.
    return shared.framesEnabled && shared.frameTexture && HasVisiblePhoto();
}

float PhotoAnimation::PixelSize() const
{
    // The world size of one screen pixel at the photo's centre (0, 0, mDepth) under the lifted
    // transform; it is used to widen border edges.
    return Rendering::PixelSize(LiftedWvp(), 0.0f, 0.0f, mDepth, mScreenWidth, mScreenHeight);
}

void PhotoAnimation::BindEdges(const CEdgeBufferPerObject& edges)
{
    SharedPhotoObjects& shared = Shared();
    Library::DeviceContext& context = mGame->Context();
    // The contents are updated only when the buffer exists, but slot 0 is bound in either case.
    if (shared.edgeBuffer) {
        context.UpdateSubresource(shared.edgeBuffer, &edges);
    }
    context.PSSetConstantBuffers(0, &shared.edgeBuffer);
}

void PhotoAnimation::DrawFrameMesh(FrameMesh& mesh, std::span<TexturedVertex> vertices, const QuadRect& hole)
{
    SharedPhotoObjects& shared = Shared();
    // The frame needs a photo to surround, its geometry and the frame picture.
    if (!FramesDrawn() || !mesh.vertexBuffer) {
        return;
    }
    const PhotoShaders& shaders = SmoothsEdges() ? shared.smoothEdged : shared.textured;
    if (SmoothsEdges()) {
        // SmoothBorders widens the border edges in vertices in place. It must therefore run before
        // BindTexturedMesh uploads them, or the widened edges would not be drawn.
        BindEdges(SmoothBorders(vertices, hole, PixelSize()));
    }
    BindTexturedMesh(mesh, vertices, shaders, shared.frameTexture);
    Library::DeviceContext& context = mGame->Context();
    // A zero blend factor with an all-ones sample mask.
    const std::array<float, 4> blendFactor{};
    context.OMSetBlendState(&shared.alphaBlend, blendFactor, 0xFFFFFFFFu);
    // The depth bias is needed only without multisampling, where the photo otherwise wins the
    // pixels it shares with the frame.
    context.RSSetState(SmoothsEdges() ? &FrameOverPhoto : &Library::RasterizerStates::SolidCullBackCcw);
    context.DrawIndexed(mesh.indexCount, 0, 0);
    // Restores the no-blend state so that later draws are opaque.
    context.OMSetBlendState(&shared.noBlend, blendFactor, 0xFFFFFFFFu);
}

}  // namespace Rendering
