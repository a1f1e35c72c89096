// SPDX-License-Identifier: GPL-3.0-or-later
// The preview: Play, Pause, Stop, the frame tick, the trackbar and the music.
#include "app/desktop/CPelloraDlg.h"

#include "export/BeatTracker.h"

#include "app/desktop/DurationText.h"
#include "app/services/DataFolder.h"
#include "app/desktop/Mp3.h"
#include "project/Paths.h"
#include "show/RenderingGame.h"
#include "views/DXStatic.h"
#include "views/MessageBox.h"
#include "views/StaticButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <exception>

namespace Pellora::Desktop {

namespace {

// A busy cursor for as long as it lives.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so the destructor pops exactly the cursor pushed here,
    // on any return or exception out of the scope.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// Seconds since the engine's clock started; 0 while stopped, since Stop releases the engine.
double CPelloraDlg::ElapsedSeconds() const
{
    return mEngine ? mEngine->GetFrameTime().sinceStart : 0.0;
}

void CPelloraDlg::SetButtons(bool play, bool pause, bool stop)
{
    mPlayButton->SetEnabled(play);
    mPauseButton->SetEnabled(pause);
    mStopButton->SetEnabled(stop);
}

// Builds the engine and the music player together. mEngine is set only after Prepare succeeds, so
// an exception leaves no engine and resets the music. mEngineStarted tells the first tick to show
// the warnings and restart the clock.
bool CPelloraDlg::StartEngine()
{
    mStatus->setText(tr("Analyzing..."));
    // The following work blocks the event loop, so the label is painted now rather than after it.
    mStatus->repaint();
    if (mPhotoList.empty()) {
        mStatus->clear();
        Views::ShowMessage(this, tr("Not enough photos"), QStringLiteral("Pellora Beta"));
        return false;
    }
    const BusyCursor busy;
    try {
        auto engine = std::make_shared<Rendering::RenderingGame>(
            [this](std::uint32_t& width, std::uint32_t& height) {
                const QSize size = mPreview->PixelSize();
                width = static_cast<std::uint32_t>(std::max(size.width(), 16));
                height = static_cast<std::uint32_t>(std::max(size.height(), 16));
            },
            Library::TargetKind::PreviewWindow);
        engine->SetProject(ShowToHandOver());
        engine->SetBeatSource(Export::BeatSourceFor(BeatCacheFolder()));
        engine->SetPresentCallback([this](const QImage& picture) { mPreview->SetPicture(picture); });
        // After a seek the first frame may wait a moment for its photos to be decoded.
        engine->SetPhotoWaitNotice([](bool waiting) {
            if (waiting) {
                QApplication::setOverrideCursor(Qt::WaitCursor);
            } else {
                QApplication::restoreOverrideCursor();
            }
        });
        mMusic = std::make_shared<Mp3>();
        mStartProblems = MusicProblems();
        // Problems the player meets later are added at once; earlier ones wait for the first frame,
        // which clears the status line.
        mMusic->SetProblemNotice([this](const QString& problem) {
            // Before mEngine is assigned, or before the first tick, problems are queued, because
            // that tick clears the status line and then shows the queue.
            if (!mEngine || mEngineStarted) {
                mStartProblems << problem;
            } else {
                AddStatusLine(problem);
            }
        });
        mMusic->Open(MusicFiles(), mRepeatMusic->isChecked());
        engine->CreateSizedObjects();
        engine->Prepare();
        mEngine = std::move(engine);
    } catch (const std::exception& error) {
        mMusic.reset();
        mStatus->clear();
        Views::ShowMessage(this, tr("The preview cannot start: %1").arg(QString::fromStdString(error.what())),
            tr("Error"), QMessageBox::Critical);
        return false;
    }
    // The trackbar counts tenths of a second: a 30 s show gives the range 0 to 300.
    const std::int32_t d = GetDurationSeconds();
    mTrackbar->setRange(0, 10 * d);
    mTrackbar->setValue(0);
    mTotalTime->setText(ClockText(d));
    mEngineStarted = true;
    return true;
}

// From Stopped this builds a new engine, so panel edits appear. From Paused the frame timer is
// still running and only the engine is unpaused. mMusic exists whenever mEngine does.
void CPelloraDlg::Play()
{
    if (mState == PreviewState::Playing) {
        return;
    }
    if (!mEngine && !StartEngine()) {
        return;
    }
    mState = PreviewState::Playing;
    SetButtons(false, true, true);
    mMusic->Run();
    if (mEngine->IsPaused()) {
        mEngine->SetPaused(false);
    } else {
        mPreviewTimer.start();
    }
}

// The frame timer keeps running; only the engine and the music are paused.
void CPelloraDlg::Pause()
{
    if (mState != PreviewState::Playing) {
        return;
    }
    mState = PreviewState::Paused;
    mPlayButton->SetEnabled(true);
    mPauseButton->SetEnabled(false);
    mMusic->Pause();
    mEngine->SetPaused(true);
}

void CPelloraDlg::Stop()
{
    if (mState == PreviewState::Stopped) {
        return;
    }
    mState = PreviewState::Stopped;
    // The thumb goes to the end, e.g. 300 for a 30 s show.
    mTrackbar->setValue(10 * GetDurationSeconds());
    if (mMusic) {
        mMusic->Stop();
    }
    ReleaseEngine();
    mLastShownSecond = 0;
    mCurrentTime->setText(QStringLiteral("00:00"));
    SetButtons(true, false, false);
    mPreview->ClearPicture();
}

void CPelloraDlg::ReleaseEngine()
{
    // The timer stops first so that no tick reaches an engine being released.
    mPreviewTimer.stop();
    if (mEngine) {
        mEngine->ReleaseAll();
    }
    mEngine.reset();
    mMusic.reset();
}

// The timer is stopped on entry and restarted at the end, so a slow frame delays the next tick
// instead of queueing ticks. After a failed frame it is not restarted, because Stop has released
// everything.
void CPelloraDlg::OnPreviewTick()
{
    mPreviewTimer.stop();
    if (!mEngine) {
        return;
    }
    if (mEngineStarted) {
        mStatus->clear();
        ShowWarnings(Lines(mEngine->Warnings()) << mStartProblems);
        // Restarting the clock keeps the time spent preparing out of the show's time.
        mEngine->Clock().Restart();
        mEngineStarted = false;
    }
    try {
        mEngine->RunFrame();
    } catch (const std::exception& error) {
        Stop();
        Views::ShowMessage(this, tr("The preview stopped: %1").arg(QString::fromStdString(error.what())),
            tr("Error"), QMessageBox::Critical);
        return;
    }
    const double elapsed = ElapsedSeconds();
    // A negative time counts as 0. The label changes once per whole second and never past the
    // duration: in a 30 s show, second 31 leaves "00:30".
    const auto second = static_cast<std::uint32_t>(std::max(0.0, elapsed));
    if (second != mLastShownSecond) {
        mLastShownSecond = second;
        if (static_cast<std::uint32_t>(GetDurationSeconds()) >= second) {
            mCurrentTime->setText(ClockText(second));
        }
    }
    const std::int32_t d = GetDurationSeconds();
    mMusic->FollowShow(elapsed, d);
    // While playing, the thumb moves on every tenth tick. While dragging, the counter stays on its
    // multiple of ten, so the update is retried on each tick until the drag ends.
    if (mTickCounter % 10 == 0 && mState == PreviewState::Playing) {
        if (!mDragging) {
            mTrackbar->setValue(std::min(10 * d, static_cast<std::int32_t>(10.0 * elapsed)));
            mTickCounter = 0;
            ++mTickCounter;
        }
    } else {
        ++mTickCounter;
    }
    mPreviewTimer.start();
}

// Positions are tenths of a second, so 125 seeks to 12.5 s. The counter counts every notification,
// and odd-numbered drag notifications are skipped. Without an engine only the drag flag changes.
void CPelloraDlg::OnTrackbar(ScrollCode code, int position)
{
    const std::int32_t n = mScrollCounter++;
    switch (code) {
    case ScrollCode::ThumbTrack:
        // Every other drag notification is skipped so that the show can keep up while dragging.
        if (n % 2 != 0) {
            return;
        }
        mDragging = true;
        break;
    case ScrollCode::ThumbPosition:
        mDragging = false;
        break;
    case ScrollCode::EndTrack:
        return;
    case ScrollCode::Other:
        break;
    }
    if (!mEngine) {
        return;
    }
    mLastShownSecond = 0;
    // The clock, the photo loading and, when it is ready, the music all move to the same time.
    mEngine->Clock().ShiftTo(position / 10.0);
    mEngine->LoadAhead(position / 10.0);
    mEngine->SetStepOnce();
    if (mMusic && mMusic->IsReady()) {
        mMusic->Seek(position / 10.0);
    }
}

} // namespace Pellora::Desktop
