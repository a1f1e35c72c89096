// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopFixture.h"

#include "../export/MediaProbe.h"
#include "app/desktop/Mp3.h"
#include "show/RenderingGame.h"
#include "views/DXStatic.h"
#include "views/StaticButton.h"

#include <QAudioOutput>
#include <QCheckBox>
#include <QComboBox>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Pellora::Desktop::CPelloraDlg;

// Upper bound for each qWaitFor, in milliseconds.
constexpr int kWaitMs = 60000;

class PreviewGLTest : public ::testing::Test, public Pellora::Testing::DesktopFixture {
protected:
    // Show time the engine reports for its current frame, in seconds. The seek tests compare it
    // against trackbar values divided by ten.
    static double Elapsed(const CPelloraDlg& window) { return window.Engine()->GetFrameTime().sinceStart; }

    // Waits until the preview has shown count more pictures.
    static bool WaitForPictures(const CPelloraDlg& window, int count)
    {
        // The target is counted from pictures already received, so only pictures shown after this
        // call count. qWaitFor keeps processing events while it polls.
        const auto target = window.Preview()->PicturesReceived() + count;
        return QTest::qWaitFor([&] { return window.Preview()->PicturesReceived() >= target; }, kWaitMs);
    }
};

TEST_F(PreviewGLTest, PlayStillWorksAfterDeleteCache)
{
    CPelloraDlg& window = WindowWithPhotos();
    window.DeleteCache();
    // DeleteCache removes the data folder, so Play has to work without it.
    ASSERT_FALSE(IsExistingFolder(GetDataFolder()));
    window.Play();
    ASSERT_NE(window.Engine(), nullptr) << mMessages.LastText().toStdString();
    EXPECT_EQ(window.State(), CPelloraDlg::PreviewState::Playing);
    EXPECT_TRUE(WaitForPictures(window, 1));
    window.Stop();
}

TEST_F(PreviewGLTest, SpaceOnThePreviewPlaysAndPauses)
{
    CPelloraDlg& window = WindowWithPhotos();
    // Each Space toggles the state: stopped to Playing, then Paused, then Playing again.
    QTest::keyClick(window.Preview(), Qt::Key_Space);
    ASSERT_EQ(window.State(), CPelloraDlg::PreviewState::Playing) << mMessages.LastText().toStdString();
    QTest::keyClick(window.Preview(), Qt::Key_Space);
    EXPECT_EQ(window.State(), CPelloraDlg::PreviewState::Paused);
    QTest::keyClick(window.Preview(), Qt::Key_Space);
    EXPECT_EQ(window.State(), CPelloraDlg::PreviewState::Playing);
    window.Stop();
}

// The preview has the shape of the video it will be exported as: a portrait one stands in the middle
// of the wider preview area, as high as the area.
TEST_F(PreviewGLTest, PlaysInTheShapeOfTheVideo)
{
    CPelloraDlg& window = WindowWithPhotos();
    // Portrait 1080×1920 frame shape. The picture should fill the area's height and be 9/16 of it
    // wide; a 720-pixel-high area gives 405 pixels.
    window.Preview()->SetFrameShape(QSize(1080, 1920));
    window.Play();
    ASSERT_NE(window.Engine(), nullptr) << mMessages.LastText().toStdString();
    ASSERT_TRUE(WaitForPictures(window, 1));
    const QSize picture = window.Preview()->Picture().size();
    const QSize area = window.Preview()->size() * window.Preview()->devicePixelRatioF();
    EXPECT_EQ(picture, window.Preview()->PixelSize());
    EXPECT_EQ(picture.height(), area.height());
    // Integer division and rounding of the device pixel ratio allow a one-pixel difference.
    EXPECT_NEAR(picture.width(), area.height() * 9 / 16, 1);
    window.Stop();
}

TEST_F(PreviewGLTest, PlayPauseResumeSeekAndStop)
{
    CPelloraDlg& window = WindowWithPhotos();
    window.Play();
    ASSERT_NE(window.Engine(), nullptr) << mMessages.LastText().toStdString();
    EXPECT_EQ(window.State(), CPelloraDlg::PreviewState::Playing);
    EXPECT_FALSE(window.PlayButton()->IsEnabled());
    EXPECT_TRUE(window.PauseButton()->IsEnabled());
    EXPECT_TRUE(window.StopButton()->IsEnabled());
    ASSERT_TRUE(WaitForPictures(window, 3));
    EXPECT_TRUE(window.StatusLabel()->text().isEmpty()) << "\"Analyzing...\" goes with the first frame";
    EXPECT_EQ(window.Preview()->Picture().size(), window.Preview()->PixelSize());
    // The trackbar counts tenths of a second, so a 30 s show gives a maximum of 300.
    EXPECT_EQ(window.TotalTimeLabel()->text(), QStringLiteral("00:30"));
    EXPECT_EQ(window.Trackbar()->maximum(), 300);

    window.Pause();
    EXPECT_TRUE(window.PlayButton()->IsEnabled());
    // Pictures keep arriving while paused, but the elapsed time read between them must not move.
    ASSERT_TRUE(WaitForPictures(window, 2));
    const double held = Elapsed(window);
    ASSERT_TRUE(WaitForPictures(window, 3));
    EXPECT_NEAR(Elapsed(window), held, 1e-6) << "a paused show holds its time";

    const Rendering::RenderingGame* engine = window.Engine();
    window.Play();
    // Comparing pointers shows that resuming reuses the paused engine instead of building a new
    // one.
    EXPECT_EQ(window.Engine(), engine) << "Play after Pause resumes the same engine";
    ASSERT_TRUE(WaitForPictures(window, 3));
    EXPECT_GT(Elapsed(window), held);

    // 50 tenths is 5.0 s. The upper bound of 6 s leaves room for playback to advance after the
    // seek.
    window.OnTrackbar(CPelloraDlg::ScrollCode::Other, 50);
    ASSERT_TRUE(WaitForPictures(window, 1));
    EXPECT_GE(Elapsed(window), 5.0);
    EXPECT_LT(Elapsed(window), 6.0);

    window.Stop();
    EXPECT_EQ(window.Engine(), nullptr);
    EXPECT_EQ(window.Music(), nullptr);
    EXPECT_EQ(window.CurrentTimeLabel()->text(), QStringLiteral("00:00"));
    // After Stop the trackbar value equals the 300 maximum of this 30 s show.
    EXPECT_EQ(window.Trackbar()->value(), 300);
    EXPECT_TRUE(window.Preview()->Picture().isNull()) << "the preview is grey again";
    EXPECT_TRUE(window.PlayButton()->IsEnabled());
    EXPECT_FALSE(window.PauseButton()->IsEnabled());
    EXPECT_FALSE(window.StopButton()->IsEnabled());
}

TEST_F(PreviewGLTest, DraggingSkipsEveryOtherNotificationAndHoldsTheThumbUntilReleased)
{
    CPelloraDlg& window = WindowWithPhotos();
    // A 95 s duration shows as 01:35 and gives 950 trackbar tenths.
    window.DurationBox()->setEditText(QStringLiteral("95"));
    window.Play();
    ASSERT_NE(window.Engine(), nullptr);
    EXPECT_EQ(window.TotalTimeLabel()->text(), QStringLiteral("01:35"));
    EXPECT_EQ(window.Trackbar()->maximum(), 950);
    ASSERT_TRUE(WaitForPictures(window, 2));

    // Puts the thumb at 100 first, so the held-thumb check below has a known value.
    window.Trackbar()->setValue(100);
    window.OnTrackbar(CPelloraDlg::ScrollCode::ThumbTrack, 100);
    // The second drag notification is skipped, so the show seeks to 10 s instead of 40 s. The
    // elapsed time therefore lands between 10 and 20 s.
    window.OnTrackbar(CPelloraDlg::ScrollCode::ThumbTrack, 400); // skipped
    ASSERT_TRUE(WaitForPictures(window, 15));
    EXPECT_GE(Elapsed(window), 10.0);
    EXPECT_LT(Elapsed(window), 20.0);
    // While the thumb is held, the playback tick does not move it.
    EXPECT_EQ(window.Trackbar()->value(), 100) << "the tick leaves a held thumb alone";

    // ThumbPosition is the release: the show seeks to 60 s, and after that the trackbar follows
    // playback again.
    window.OnTrackbar(CPelloraDlg::ScrollCode::ThumbPosition, 600);
    ASSERT_TRUE(WaitForPictures(window, 15));
    EXPECT_GE(Elapsed(window), 60.0);
    EXPECT_GE(window.Trackbar()->value(), 600);
}

TEST_F(PreviewGLTest, StopThenPlayBuildsANewEngineWithTheEditedShow)
{
    CPelloraDlg& window = WindowWithPhotos();
    window.Play();
    ASSERT_TRUE(WaitForPictures(window, 2));
    window.Stop();
    // The title is edited while stopped, so the next Play must build its engine from the edited
    // project.
    window.TitleEdit()->setText(QStringLiteral("Second"));
    window.Play();
    ASSERT_NE(window.Engine(), nullptr);
    ASSERT_TRUE(WaitForPictures(window, 2));
    // Under 5 s shows that the new engine starts from zero rather than the old show's time.
    EXPECT_LT(Elapsed(window), 5.0) << "a new show starts at 00:00";
    EXPECT_EQ(window.Engine()->Project().m_PlainTextTitle, u"Second");
}

TEST_F(PreviewGLTest, WithoutPhotosPlayAsksForPhotosAndStaysStopped)
{
    CPelloraDlg& window = OpenWindow();
    window.Play();
    EXPECT_EQ(mMessages.LastText(), QStringLiteral("Not enough photos"));
    EXPECT_EQ(window.State(), CPelloraDlg::PreviewState::Stopped);
    EXPECT_EQ(window.Engine(), nullptr);
}

TEST_F(PreviewGLTest, MusicThatCannotPlayLetsTheShowPlay)
{
    CPelloraDlg& window = WindowWithPhotos();
    // A text file with an .mp3 name cannot be decoded. The music object is still created but is
    // not ready, and the show plays anyway.
    const QString song = AddTextFile("song.mp3", "no sound in here");
    window.MusicEdit()->setText(song);
    window.Play();
    ASSERT_NE(window.Engine(), nullptr);
    EXPECT_FALSE(window.Music()->IsReady());
    EXPECT_TRUE(WaitForPictures(window, 3));
}

TEST_F(PreviewGLTest, TheStatusShowsWhatTheShowHadToLeaveOut)
{
    CPelloraDlg& window = WindowWithPhotos();
    // A background that is not an image is left out, and the status label names the file.
    const QString background = AddTextFile("wood.jpg", "not a picture");
    window.BackgroundEdit()->setText(background);
    window.Play();
    ASSERT_TRUE(WaitForPictures(window, 2));
    EXPECT_TRUE(window.StatusLabel()->text().contains(QStringLiteral("wood.jpg"))) << window.StatusLabel()->text().toStdString();
}

TEST_F(PreviewGLTest, TheMusicFollowsASeek)
{
    CPelloraDlg& window = WindowWithPhotos();
    const QString tone = mPhotos.filePath("tone.wav");
    // A 30 s stereo tone at 44100 Hz. The 300000000 duration below is 30 s counted in
    // 100-nanosecond units.
    ExportTest::WriteWav(tone.toStdString(), 30.0, 44100, 2);
    window.MusicEdit()->setText(tone);
    window.Play();
    ASSERT_NE(window.Music(), nullptr);
    ASSERT_TRUE(window.Music()->IsReady());
    EXPECT_EQ(window.Music()->Duration(), 300000000);
    window.Pause();
    // Seeks while paused to 120 tenths, which is 12 s. The music position, in seconds, should
    // follow to within half a second.
    window.OnTrackbar(CPelloraDlg::ScrollCode::Other, 120);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(window.Music()->Position() - 12.0) < 0.5; }, 10000))
        << "position " << window.Music()->Position();
}

TEST_F(PreviewGLTest, TheMusicFadesAtTheShowsEndAndRepeatsWhenAsked)
{
    CPelloraDlg& window = WindowWithPhotos();
    const QString tone = mPhotos.filePath("short.wav");
    ExportTest::WriteWav(tone.toStdString(), 3.0, 44100, 2);
    // A 3 s tone that repeats under a 30 s show.
    window.ChooseMusic({tone});
    window.RepeatMusicBox()->setChecked(true);
    window.DurationBox()->setEditText(QStringLiteral("30"));
    window.Play();
    ASSERT_NE(window.Music(), nullptr);
    ASSERT_TRUE(window.Music()->IsReady());
    window.Pause();
    // 75 tenths is 7.5 s into the show. With a repeating 3 s tone the music should be at 7.5 mod 3
    // = 1.5 s, at full volume.
    window.OnTrackbar(CPelloraDlg::ScrollCode::Other, 75);
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(window.Music()->Position() - 1.5) < 0.5; }, 10000))
        << "position " << window.Music()->Position();
    EXPECT_GT(window.Music()->Player()->audioOutput()->volume(), 0.99F);
    // 295 tenths is 29.5 s, half a second before the end of the show, where the volume should have
    // faded below 0.1.
    window.OnTrackbar(CPelloraDlg::ScrollCode::Other, 295);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Music()->Player()->audioOutput()->volume() < 0.1F; }, 10000))
        << "volume " << window.Music()->Player()->audioOutput()->volume();
    // Only on machines without a default audio output is the status expected to report the missing
    // sound output.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        EXPECT_TRUE(window.StatusLabel()->text().contains(QStringLiteral("No sound output")))
            << window.StatusLabel()->text().toStdString();
    }
}

} // namespace
