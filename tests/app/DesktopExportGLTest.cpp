// SPDX-License-Identifier: GPL-3.0-or-later
// The whole Save as Video flow through the window and its three dialogs.
#include "DesktopFixture.h"

#include "../export/MediaProbe.h"
#include "views/EncoderDialog.h"
#include "views/ExportDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using Pellora::Desktop::CPelloraDlg;
using Pellora::Views::EncodeProgressDlg;
using Pellora::Views::EncoderDialog;
using Pellora::Views::VideoReadyDlg;

// Answers the modal dialogs the flow opens, one handler per kind, polling for the dialog on top.
class ModalDriver {
public:
    // Each test gets its own driver, and its timer answers the dialogs while SaveAsVideo runs. The
    // tests check their results right after that call returns.
    ModalDriver()
    {
        // While its dialog stays on top, a handler runs again every 50 ms, so a handler may run
        // several times.
        mTimer.setInterval(50);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Poll(); });
        mTimer.start();
    }

    std::function<void(EncoderDialog&)> onSettings;
    std::function<void(EncodeProgressDlg&)> onProgress;
    std::function<void(VideoReadyDlg&)> onReady;

private:
    void Poll()
    {
        // Only the topmost modal dialog is looked at, and a dialog kind without a handler is left
        // open.
        QWidget* top = QApplication::activeModalWidget();
        if (auto* settings = qobject_cast<EncoderDialog*>(top); settings && onSettings) {
            onSettings(*settings);
        } else if (auto* progress = qobject_cast<EncodeProgressDlg*>(top); progress && onProgress) {
            onProgress(*progress);
        } else if (auto* ready = qobject_cast<VideoReadyDlg*>(top); ready && onReady) {
            onReady(*ready);
        }
    }

    QTimer mTimer;
};

class DesktopExportGLTest : public ::testing::Test, public Pellora::Testing::DesktopFixture {
protected:
    // A file that cannot be opened gives an empty array rather than an error.
    static QByteArray FileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    CPelloraDlg& TwentySecondShow()
    {
        CPelloraDlg& window = WindowWithPhotos();
        // The duration is typed as edit text, the way a person enters it.
        window.DurationBox()->setEditText(QStringLiteral("20"));
        return window;
    }

    // Fills the export dialog like a person would and presses Encode.
    std::function<void(EncoderDialog&)> Settings(const QString& fps)
    {
        // fps is copied into the closure because the returned handler outlives this call.
        return [this, fps](EncoderDialog& dialog) {
            dialog.OutputEdit()->setText(mOutput);
            dialog.ResolutionBox()->setCurrentText(QStringLiteral("1280x720"));
            dialog.FpsBox()->setEditText(fps);
            dialog.SpeedBox()->setCurrentText(QStringLiteral("Fastest Speed"));
            dialog.Encode();
        };
    }

    // Base classes are built before members, so mPhotos already exists when this initialiser runs.
    QString mOutput = mPhotos.filePath(QStringLiteral("my show.mp4"));
    ModalDriver mDriver;
};

// A named show with an unsaved change: the export draws the show as edited and writes no file of
// the show's, neither its own nor one in the data folder.
TEST_F(DesktopExportGLTest, SaveAsVideoWritesEveryFrameAndOffersTheVideo)
{
    CPelloraDlg& window = TwentySecondShow();
    const QString named = mPhotos.filePath(QStringLiteral("trip.pellora"));
    ASSERT_TRUE(window.SaveShowAs(named));
    const QByteArray saved = FileBytes(named);
    // A text file named like a JPEG and set only in the panel. It is an unsaved change, and the
    // status must name it.
    const QString background = AddTextFile("wood.jpg", "not a picture");
    window.BackgroundEdit()->setText(background);
    int range = -1;
    bool ready = false;
    mDriver.onSettings = Settings(QStringLiteral("2"));
    // Keeps the latest maximum on each poll. 2 fps over 20 seconds gives the 40 frames expected
    // below.
    mDriver.onProgress = [&](EncodeProgressDlg& dialog) { range = dialog.ProgressBar()->maximum(); };
    mDriver.onReady = [&](VideoReadyDlg& dialog) {
        ready = true;
        dialog.Choose(VideoReadyDlg::Close);
    };
    window.SaveAsVideo();

    ASSERT_TRUE(ready) << mMessages.LastText().toStdString();
    EXPECT_EQ(range, 40);
    EXPECT_EQ(QString::fromStdU16String(window.VideoPath()), mOutput);
    EXPECT_TRUE(window.StatusLabel()->text().contains(QStringLiteral("wood.jpg"))) << "the unsaved background";
    // The named show's file must still be byte for byte what SaveShowAs wrote.
    EXPECT_EQ(FileBytes(named), saved);
    EXPECT_FALSE(std::filesystem::exists(ToPath(ProjectPath()))) << "the show without a name is not touched";
    const ExportTest::FileFacts facts = ExportTest::Probe(mOutput.toStdString());
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mPts.size(), 40u) << "fps x duration frames";
}

TEST_F(DesktopExportGLTest, CancelKeepsAPlayablePartAndOpensNoReadyDialog)
{
    CPelloraDlg& window = TwentySecondShow();
    // A line left from an earlier export, which this export must clear before it starts.
    window.StatusLabel()->setText(QStringLiteral("Cancelled: an earlier export"));
    bool ready = false;
    QString statusWhileRunning = QStringLiteral("not seen");
    mDriver.onSettings = Settings(QStringLiteral("30"));
    mDriver.onProgress = [&](EncodeProgressDlg& dialog) {
        statusWhileRunning = window.StatusLabel()->text();
        // Cancels once five frames are done, well before the 30 × 20 = 600 frames of the whole
        // show.
        if (dialog.ProgressBar()->value() >= 5) {
            dialog.reject();
        }
    };
    mDriver.onReady = [&](VideoReadyDlg& dialog) {
        ready = true;
        dialog.Choose(VideoReadyDlg::Close);
    };
    window.SaveAsVideo();

    EXPECT_FALSE(ready);
    EXPECT_EQ(statusWhileRunning, QString()) << "an earlier export's line is cleared";
    EXPECT_TRUE(window.StatusLabel()->text().startsWith(QStringLiteral("Cancelled"))) << mMessages.LastText().toStdString();
    const ExportTest::FileFacts facts = ExportTest::Probe(mOutput.toStdString());
    ASSERT_TRUE(facts.mVideo);
    // The cancelled file keeps at least the five frames reached and fewer than the full 600.
    EXPECT_GE(facts.mVideo->mPts.size(), 5u);
    EXPECT_LT(facts.mVideo->mPts.size(), 600u);
}

TEST_F(DesktopExportGLTest, AFailedExportSaysWhyClosesTheProgressAndLeavesTheTargetAlone)
{
    CPelloraDlg& window = TwentySecondShow();
    // Music that cannot be decoded makes the export fail, and the message must name the file.
    const QString song = AddTextFile("song.mp3", "no sound in here");
    window.MusicEdit()->setText(song);
    // An earlier file at the target, which a failed export must leave as it was.
    std::ofstream(mOutput.toStdString()) << "earlier video";
    bool ready = false;
    mDriver.onSettings = Settings(QStringLiteral("2"));
    mDriver.onReady = [&](VideoReadyDlg& dialog) {
        ready = true;
        dialog.Choose(VideoReadyDlg::Close);
    };
    window.SaveAsVideo();

    EXPECT_FALSE(ready);
    // No modal widget left means the progress dialog was closed after the failure.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress dialog is closed";
    ASSERT_FALSE(mMessages.All().empty());
    EXPECT_TRUE(mMessages.LastText().startsWith(QStringLiteral("The video could not be saved:")));
    EXPECT_TRUE(mMessages.LastText().contains(QStringLiteral("song.mp3"))) << mMessages.LastText().toStdString();
    std::ifstream target(mOutput.toStdString());
    std::string content;
    std::getline(target, content);
    EXPECT_EQ(content, "earlier video");
}

} // namespace
