// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/RenderingGame.h"

#include "framework/GameException.h"
#include "framework/GpuHelpers.h"
#include "project/Paths.h"
#include "show/FrameCapture.h"
#include "transitions/FrameShape.h"

#include <pellora_resources.h>

#include <algorithm>
#include <limits>

namespace Rendering {

namespace {

constexpr float NearPlane = 0.01f;
constexpr float FarPlane = 1000.0f;
// Show seconds ahead that photos are decoded: enough for two cores to have the next slot's photos
// ready in time while the preview plays in real time, few enough that only a handful are in memory.
constexpr float LoadAheadSeconds = 3.0f;
constexpr std::array<float, 4> ClearColor = {0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

RenderingGame::RenderingGame(SizeProvider sizeProvider, Library::TargetKind targetKind)
    : Game(std::move(sizeProvider), targetKind)
{
}

void RenderingGame::SetProject(ProjectSettings project)
{
    mProject = std::move(project);
    mProjectGiven = true;
}

void RenderingGame::Prepare()
{
    mWarnings.clear();
    mSteadyPrefix.Drop();
    MakeCurrent();
    PhotoAnimation::CreateSharedGeometry(*this);
    PhotoAnimation::CreateSharedShaders(*this);
    CreateCameras();
    mLoader = std::make_unique<PhotoLoader>();
    mLoader->SetWaitNotice(mPhotoWaitNotice);
    const bool projectRead = ReadProject();
    SelectPhotoFrame();
    ShowBuilder builder(*this, mPerspectiveCamera, mOrthoCamera, *mLoader, mProject, mCancelled);
    if (mSeed) {
        builder.SetSeed(*mSeed);
    }
    builder.SetBeatSource(&mBeatSource);
    mShow = builder.Build(projectRead);
    mWarnings.insert(mWarnings.end(), mShow.warnings.begin(), mShow.warnings.end());
    Components().insert(Components().end(), mShow.components.begin(), mShow.components.end());
    ScheduleLoads();
    Clock().Restart();
    for (const auto& component : Components()) {
        ThrowIfCancelled(mCancelled);
        component->SetUp();
    }
    mPerspectiveCamera->SetPosition(0.0f, 0.0f, ShowCameraDistance);
    mOrthoCamera->SetPosition(0.0f, 0.0f, ShowCameraDistance);
}

void RenderingGame::Warn(std::string text)
{
    mWarnings.push_back(std::move(text));
}

void RenderingGame::CreateCameras()
{
    const auto width = static_cast<float>(std::max(ScreenWidth(), 1u));
    const auto height = static_cast<float>(std::max(ScreenHeight(), 1u));
    mOrthoViewWidth = 2.0f;
    mOrthoViewHeight = 2.0f * height / width;
    mPerspectiveCamera = std::make_shared<Library::PerspectiveCamera>(
        *this, NearPlane, FarPlane, ShowFieldOfViewFor(width, height), width / height);
    Components().push_back(mPerspectiveCamera);
    mOrthoCamera =
        std::make_shared<Library::OrthographicCamera>(*this, NearPlane, FarPlane, mOrthoViewWidth, mOrthoViewHeight);
    Components().push_back(mOrthoCamera);
}

bool RenderingGame::ReadProject()
{
    if (mProjectGiven) {
        return true;
    }
    const auto result = mProject.TryLoad(FromPath(mProjectPath));
    if (result != ProjectLoadResult::Loaded) {
        mProject = ProjectSettings();
        Warn("cannot read project file \"" + mProjectPath.string() + "\": " + DescribeLoadResult(result) +
            "; the show has no photos");
        return false;
    }
    return true;
}

void RenderingGame::SelectPhotoFrame()
{
    switch (static_cast<PhotoFrameStyle>(mProject.m_PhotoFrame)) {
    case PhotoFrameStyle::White:
        mFrameWhite.LoadFromMemory(Device(), Pellora::Resources::Find(Pellora::Resources::FrameShadow));
        PhotoAnimation::SetFrameTexture(*this, mFrameWhite);
        PhotoAnimation::SetFramesEnabled(*this, true);
        break;
    case PhotoFrameStyle::WhiteNoShadow:
        mFrameWhiteNoShadow.LoadFromMemory(Device(), Pellora::Resources::Find(Pellora::Resources::FrameNoShadow));
        PhotoAnimation::SetFrameTexture(*this, mFrameWhiteNoShadow);
        PhotoAnimation::SetFramesEnabled(*this, true);
        break;
    default:
        PhotoAnimation::SetFramesEnabled(*this, false);
        break;
    }
}

// A slot's photos are on screen while its entry is current; the last slot's transition stays after
// the timeline's end and finishes by its own timing, so its photos stay until the show ends.
void RenderingGame::ScheduleLoads()
{
    for (std::size_t k = 0; k < mShow.timeline.size(); ++k) {
        const auto& entry = mShow.timeline[k];
        const float end = k + 1 == mShow.timeline.size() ? std::numeric_limits<float>::infinity() : entry.endTime;
        for (const auto& photo : entry.animation->Photos()) {
            mLoader->Schedule(*photo, entry.startTime, end);
        }
    }
    for (const auto& photo : mShow.collages) {
        mLoader->Schedule(photo->Texture(), photo->StartTime(), photo->EndTime());
    }
    mLoader->Plan(LoadAheadSeconds);
}

void RenderingGame::LoadAhead(double t)
{
    if (mLoader) {
        mLoader->LoadAhead(static_cast<float>(t));
    }
}

void RenderingGame::RenderFrame(const Library::FrameTime& frameTime)
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    // After the timeline's end the transition shown last stays and finishes by its own timing.
    if (t <= mShow.timelineEnd) {
        SwitchTimeline(t);
    }
    if (mLoader) {
        mLoader->MakeReady(Device(), t);
        for (auto& failure : mLoader->TakeFailures()) {
            Warn(std::move(failure));
        }
    }
    // A copy of an earlier frame's cleared and drawn target, or a background that covers every
    // sample, overwrites colour and depth anyway; clearing the four-sample target first would only
    // add writes to every sample.
    mCopiedComponents = mSteadyPrefix.PutBack(*this, frameTime);
    if (mCopiedComponents == 0 && (mShow.background == nullptr || !mShow.background->OverwritesTarget(frameTime))) {
        Context().ClearRenderTargetView(ColorView(), ClearColor);
        Context().ClearDepthStencilView(DepthView(), Library::ClearDepth | Library::ClearStencil, 1.0f, 0);
    }
    mSteadyPrefix.Render(*this, frameTime, mCopiedComponents);
    Present();
}

void RenderingGame::SwitchTimeline(float t)
{
    const auto found = FindTimelineEntry(mShow.timeline, t);
    if (!found) {
        if (mCurrentAnimation != nullptr) {
            mCurrentAnimation->SetShown(false);
        }
        mShownPhotoIndex = -1;
        mCurrentAnimation = nullptr;
        mCurrentStart = 0.0f;
        return;
    }
    const auto& entry = mShow.timeline[*found];
    if (entry.startTime == mCurrentStart || entry.animation == mCurrentAnimation) {
        return;
    }
    if (mCurrentAnimation != nullptr) {
        mCurrentAnimation->SetShown(false);
    }
    mShownPhotoIndex = entry.photoIndex;
    mCurrentStart = entry.startTime;
    mCurrentAnimation = entry.animation;
    mCurrentAnimation->SetShown(true);
    mCurrentAnimation->SetPhaseTimes(entry.enterTime, entry.holdTime, entry.restTime);
    mCurrentAnimation->SetLeftToRight(entry.leftToRight ? 1 : 0);
    mCurrentAnimation->SetEnterMode(static_cast<int>(entry.enterMode));
    mCurrentAnimation->SetLeaveMode(static_cast<int>(entry.leaveMode));
    mCurrentAnimation->SetMotion(static_cast<int>(entry.motion), entry.startTime);
}

void RenderingGame::SetCaptureLimit(std::int32_t framesPerSecond, std::int32_t durationSeconds)
{
    mCaptureLimit = std::int64_t{std::max(framesPerSecond, 0)} * std::max(durationSeconds, 0);
}

void RenderingGame::CaptureFrame(bool& lastFrame)
{
    ++mFramesCaptured;
    const std::size_t width = ScreenWidth();
    const std::size_t height = ScreenHeight();
    mCaptureBuffer.resize(width * height * 4);
    // A frame that cannot be read throws rather than going into the video as a copy of the last.
    ReadPresentedPicture([&](std::span<const std::uint8_t> pixels) {
        ConvertToEncoderLayout(pixels, width, height, width * 4, mCaptureBuffer);
    });
    lastFrame = mCaptureLimit > 0 && mFramesCaptured >= mCaptureLimit;
}

} // namespace Rendering
