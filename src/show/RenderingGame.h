// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/SteadyPrefix.h"
#include "framework/TextureRes.h"
#include "project/ProjectSettings.h"
#include "show/Background.h"
#include "show/Black.h"
#include "show/Fake3DTextBigBmp.h"
#include "show/BlurPhoto.h"
#include "show/PhotoLoader.h"
#include "show/PhotoPicker.h"
#include "show/PlainText.h"
#include "show/PlainWicText.h"
#include "show/ShowBuilder.h"
#include "show/SineWave.h"
#include "show/TextLayout.h"
#include "show/Timeline.h"
#include "transitions/PhotoAnimation.h"
#include "transitions/PhotoCanvasMaker.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Rendering {

// The slideshow engine: reads a project file (or is handed one), has a ShowBuilder assemble the
// show, brings the photos in with its loader and draws the show frame by frame. The preview and the export each build their own
// engine; one thread constructs, prepares, runs and destroys it.
//
// Export use: construct with TargetKind::ExportWindow, CreateSizedObjects, SetProjectPath,
// Prepare, SetCaptureLimit(fps, duration), Clock().fixedStep = 1 / fps; then per frame RunFrame and
// CaptureFrame, and copy CapturedFrame() to the encoder.
class RenderingGame : public Library::Game {
    RTTI_DECLARATIONS(RenderingGame, Library::Game)

public:
    RenderingGame(SizeProvider sizeProvider, Library::TargetKind targetKind);

    // The project file Prepare reads unless a project is handed over with SetProject.
    void SetProjectPath(std::filesystem::path path) { mProjectPath = std::move(path); }
    // Shows this project instead of reading the project file: a caller that has read it already
    // (a pipe can be read only once) hands it over.
    void SetProject(ProjectSettings project);
    // Prepare checks the flag between its steps and throws PrepareCancelled once it is set; the
    // flag must outlive Prepare.
    void SetCancelFlag(const std::atomic<bool>* cancelled) { mCancelled = cancelled; }
    // Fixes the engine's random choices (otherwise seeded from std::random_device).
    void SetSeed(std::uint32_t seed) { mSeed = seed; }

    // Assembles the show; call CreateSizedObjects first, since the layout follows the render size.
    // Graphics failures throw GameException; a missing or unreadable project gives an empty show.
    // Problems that leave the show poorer than the project asks are collected in Warnings().
    void Prepare() override;
    // Starts decoding the photos the show needs from show time t on, without waiting: a seek calls it
    // so that the loads for the new position start at once.
    void LoadAhead(double t);
    // Told true when a frame is about to wait for photos still being decoded, false when it goes on.
    // Set it before Prepare.
    void SetPhotoWaitNotice(std::function<void(bool)> notice) { mPhotoWaitNotice = std::move(notice); }
    // Where the beats of the project's music come from, seconds on the show's axis; Prepare asks it
    // when the project wants cuts on the beat. Without one the show is assembled without beats.
    void SetBeatSource(BeatSource source) { mBeatSource = std::move(source); }
    // Switches the timeline's current transition, makes the photos it draws ready (waiting for them
    // when they are not decoded yet), clears, draws every shown component (leading ones that draw
    // as in earlier frames come back as a copy), presents.
    void RenderFrame(const Library::FrameTime& frameTime) override;
    std::size_t CopyPoint() const override { return mSteadyPrefix.CopyPoint(); }

    // Export: the capture reports the last frame once fps x duration frames were captured.
    void SetCaptureLimit(std::int32_t framesPerSecond, std::int32_t durationSeconds);
    // Reads back the picture presented last into CapturedFrame(); lastFrame tells whether the
    // capture limit is reached.
    void CaptureFrame(bool& lastFrame);
    // Bottom-up rows of B, G, R, 255 bytes, ScreenWidth() x ScreenHeight(); empty before a capture.
    std::span<const std::uint8_t> CapturedFrame() const { return mCaptureBuffer; }
    std::int64_t FramesCaptured() const { return mFramesCaptured; }

    const ProjectSettings& Project() const { return mProject; }
    // One line per problem the last Prepare met and worked around (a photo that is missing or does
    // not decode, a background that became black, extras naming a photo that is not in the show).
    const std::vector<std::string>& Warnings() const { return mWarnings; }
    float ShowLength() const { return mShow.showLength; }
    float TimelineEnd() const { return mShow.timelineEnd; }
    const std::vector<TimelineEntry>& Timeline() const { return mShow.timeline; }
    // The beats the slots were moved onto; empty without cuts on the beat.
    const std::vector<double>& Beats() const { return mShow.beats; }
    // Every scripted collage photo, in the order they were built.
    const std::vector<std::shared_ptr<BlurPhoto>>& Collages() const { return mShow.collages; }
    // The photos the final and mid-show collages show, as planned (their canvases come with the loader).
    const std::vector<PreparedPhoto>& CollagePhotos() const { return mShow.collagePhotos; }
    // One texture per listed photo that exists, in project order; a photo listed twice shares one.
    // Their pixels are there only around the times they are on screen.
    const std::vector<std::shared_ptr<Library::TextureRes>>& LoadedPhotos() const { return mShow.loadedPhotos; }
    const PhotoLoader* Loader() const { return mLoader.get(); }
    const std::shared_ptr<Background>& GetBackground() const { return mShow.background; }
    // Both empty unless the project shows the sine waves.
    const std::array<std::shared_ptr<SineWave>, 2>& SineWaves() const { return mShow.sineWaves; }
    const std::shared_ptr<Black>& GetBlack() const { return mShow.black; }
    // The title (a slanted one only when it has letters), "The End" and the credit blocks, in order.
    const std::vector<TextSchedule>& Texts() const { return mShow.texts; }
    // Photo index of the slot being shown, -1 when none (the preview highlights that photo).
    std::int32_t ShownPhotoIndex() const { return mShownPhotoIndex; }
    PhotoAnimation* CurrentAnimation() const { return mCurrentAnimation; }
    // How many leading components the last frame took from a copy of an earlier frame's target
    // instead of drawing them.
    std::size_t CopiedComponents() const { return mCopiedComponents; }
    // The part of the target that frame got back from the copy, when that was not all of it.
    const std::optional<Library::PixelArea>& PutBackArea() const { return mSteadyPrefix.PutBackArea(); }

private:
    void CreateCameras();
    // False when the project file cannot be read; the show then has no photos.
    bool ReadProject();
    void SelectPhotoFrame();
    void ScheduleLoads();
    void Warn(std::string text);
    void SwitchTimeline(float t);

    float mOrthoViewWidth = 2.0f;
    float mOrthoViewHeight = 2.0f;
    std::unique_ptr<PhotoLoader> mLoader;
    Library::SteadyPrefix mSteadyPrefix;
    std::size_t mCopiedComponents = 0;
    std::function<void(bool)> mPhotoWaitNotice;
    std::shared_ptr<Library::PerspectiveCamera> mPerspectiveCamera;
    std::shared_ptr<Library::OrthographicCamera> mOrthoCamera;
    BuiltShow mShow;
    BeatSource mBeatSource;
    std::optional<std::uint32_t> mSeed; // none: the show's choices differ every time
    float mCurrentStart = 0.0f;
    PhotoAnimation* mCurrentAnimation = nullptr;
    Library::TextureRes mFrameWhite;
    Library::TextureRes mFrameWhiteNoShadow;
    ProjectSettings mProject;
    std::filesystem::path mProjectPath;
    bool mProjectGiven = false;
    const std::atomic<bool>* mCancelled = nullptr;
    std::vector<std::string> mWarnings;
    std::int32_t mShownPhotoIndex = 0;
    std::vector<std::uint8_t> mCaptureBuffer;
    std::int64_t mFramesCaptured = 0;
    std::int64_t mCaptureLimit = 0;
};

} // namespace Rendering
