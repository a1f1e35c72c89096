// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FrameHandOver.h"

namespace Export {

FrameHandOver::FrameHandOver(int32_t width, bool bottomUp)
    : mWidth(width)
    , mFrame{nullptr, width * 4, bottomUp, FrameLayout::Bgr0}
{
}

void FrameHandOver::SetLayout(FrameLayout layout)
{
    mFrame.mLayout = layout;
    mFrame.mStrideBytes = layout == FrameLayout::Nv12 ? mWidth : mWidth * 4;
}

bool FrameHandOver::NextFrame(FrameView& frame)
{
    if (!mRenderFinished) {
        mFrameRequest.Set();
    }
    // The render thread may hand over its last frame and finish before this thread wakes: both
    // signals then arrive as one, and the frame still counts. A wake-up that was already taken by
    // an earlier frame just waits again.
    for (;;) {
        if (mFrameWaiting.exchange(false)) {
            frame = mFrame;
            return true;
        }
        if (mRenderFinished) {
            return false;
        }
        mFrameReady.Wait();
    }
}

void FrameHandOver::Stop()
{
    mStopRender = true;
    mFrameRequest.Set();
}

bool FrameHandOver::WaitForRequest()
{
    if (mStopRender) {
        return false;
    }
    mFrameRequest.Wait();
    return !mStopRender;
}

void FrameHandOver::FrameReady(const uint8_t* pixels)
{
    mFrame.mPixels = pixels;
    mFrameWaiting = true;
    mFrameReady.Set();
}

void FrameHandOver::RenderFinished()
{
    mRenderFinished = true;
    mFrameReady.Set();
}

} // namespace Export
