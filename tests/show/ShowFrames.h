// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A show prepared at a chosen frame size, whose frames are taken at any show time as pictures.

#include "show/RenderingGame.h"

#include <QImage>

#include <memory>

namespace Rendering::Testing {

class ShowFrames {
public:
    ShowFrames(ProjectSettings project, std::uint32_t width, std::uint32_t height, unsigned seed = 1)
        : mWidth(width), mHeight(height)
    {
        project.m_ScreenWidth = static_cast<int>(width);
        project.m_ScreenHeight = static_cast<int>(height);
        mGame = std::make_unique<RenderingGame>(
            [width, height](std::uint32_t& w, std::uint32_t& h) {
                w = width;
                h = height;
            },
            Library::TargetKind::ExportWindow);
        mGame->SetSeed(seed);
        mGame->SetProject(std::move(project));
        mGame->CreateSizedObjects();
        mGame->Prepare();
    }

    RenderingGame& Game() { return *mGame; }

    // The frame at show time t, top row first. Components that keep a clock of their own (the
    // slanted title) start it with the first frame taken.
    QImage At(double t)
    {
        mGame->MakeCurrent();
        const Library::FrameTime frameTime{t, t, 0.0, false};
        mGame->AdvanceAll(frameTime);
        mGame->RenderFrame(frameTime);
        bool lastFrame = false;
        mGame->CaptureFrame(lastFrame);
        const auto frame = mGame->CapturedFrame();
        const QImage bottomUp(frame.data(), static_cast<int>(mWidth), static_cast<int>(mHeight),
            static_cast<int>(mWidth * 4), QImage::Format_RGB32);
        return bottomUp.mirrored(false, true);
    }

private:
    std::uint32_t mWidth;
    std::uint32_t mHeight;
    std::unique_ptr<RenderingGame> mGame;
};

} // namespace Rendering::Testing
