// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "project/ProjectSettings.h"

#include "app/desktop/RecentShows.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <QUndoStack>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace Export {
class ExportSession;
}
namespace Rendering {
class RenderingGame;
}

namespace Pellora::Views {
class DXStatic;
class EncodeProgressDlg;
class PhotoScrollView;
class StaticButton;
}

namespace Pellora::Desktop {

class Mp3;

// The program's only window: the photo strip, the preview with its play controls and trackbar,
// and the settings panel. It owns the photo list and translates between the panel and the project
// file, which it reads when it opens and writes when it closes; the preview and the export are
// handed the show in memory. A show may also live in a file of its own (".pellora"), opened and saved from the menu;
// every edit is a step of the undo history and is kept in a recovery file until it is saved.
// Everything runs on the user-interface thread.
class CPelloraDlg : public QDialog {
    Q_OBJECT

public:
    enum class PreviewState { Playing = 0, Paused = 1, Stopped = 2 };
    // How the trackbar reports a move.
    enum class ScrollCode { ThumbTrack, ThumbPosition, EndTrack, Other };

    explicit CPelloraDlg(QWidget* parent = nullptr);
    ~CPelloraDlg() override;

    static std::u16string ProjectPath();
    // The recovery file, and the file naming the show it belongs to, in the data folder.
    static QString RecoveryPath();
    static QString RecoveryShowPath();

    // Show files. A show with no file of its own lives in ProjectPath(), as it always has.
    void NewShow();
    // Asks about unsaved changes first; false when the show stays as it was.
    bool OpenShowFile(const QString& path);
    bool SaveShow();
    bool SaveShowAs(const QString& path);
    // After a crash: offers the changes kept in the recovery file; declining removes it.
    void OfferRecovery();
    // A show handed over by a second copy of the program, or named on the command line.
    void OpenFromOutside(const QString& path);
    // Empty for the show kept in ProjectPath().
    const QString& ShowPath() const { return mShowPath; }
    QStringList RecentShowPaths() const { return mRecent.Paths(); }
    QUndoStack& UndoStack() { return mUndoStack; }
    // Makes the show as the panel and the strip now hold it one step of the undo history, when it
    // differs from the last step; consecutive changes of one text field (field >= 0) are one step.
    void NoteChange(int field = -1);
    // Puts a show into the panel and the strip without recording a step.
    void ApplyShow(const ProjectSettings& show);

    // Panel and project.
    bool PanelToSettings(ProjectSettings& settings);
    bool SaveProjectFromPanel();
    std::int32_t GetDurationSeconds();

    // Photo commands; AddPhotos is what the Add Photo file dialog feeds.
    void AddPhotos(const QStringList& paths);
    // Files and folders dropped on the strip (before the photo at index) or the preview (index past
    // the end): pictures are added as Add Photo adds them, a show file is opened instead.
    void DropFiles(const QStringList& paths, std::size_t index);
    // Moves the photos with these ids before the photo at index, in the show and in the strip.
    void MovePhotos(const std::vector<std::int32_t>& ids, std::size_t index);
    void DeletePhoto();
    void DeleteAllPhotos();
    void ChooseBackground(const QString& path);
    void OnDurationSelected(int index);
    void DeleteCache();
    void Support();

    // Preview.
    void Play();
    void Pause();
    void Stop();
    void OnTrackbar(ScrollCode code, int position);
    void OnPreviewTick();

    // Export.
    void SaveAsVideo();

    const std::vector<PhotoInfo>& PhotoList() const { return mPhotoList; }
    PreviewState State() const { return mState; }
    Rendering::RenderingGame* Engine() const { return mEngine.get(); }
    Mp3* Music() const { return mMusic.get(); }
    Views::PhotoScrollView* StripView() const { return mPhotoView; }
    Views::DXStatic* Preview() const { return mPreview; }
    Views::StaticButton* PlayButton() const { return mPlayButton; }
    Views::StaticButton* PauseButton() const { return mPauseButton; }
    Views::StaticButton* StopButton() const { return mStopButton; }
    Views::StaticButton* SaveButton() const { return mSaveButton; }
    QSlider* Trackbar() const { return mTrackbar; }
    QLabel* CurrentTimeLabel() const { return mCurrentTime; }
    QLabel* TotalTimeLabel() const { return mTotalTime; }
    QLabel* StatusLabel() const { return mStatus; }
    QLineEdit* BackgroundEdit() const { return mBackgroundEdit; }
    QLineEdit* BackgroundSizeEdit() const { return mBackgroundSizeEdit; }
    QComboBox* BackgroundMovingList() const { return mBackgroundMoving; }
    QComboBox* SinewaveList() const { return mSinewave; }
    QComboBox* DurationBox() const { return mDuration; }
    QLineEdit* MusicEdit() const { return mMusicEdit; }
    QLabel* MoreMusicLabel() const { return mMoreMusicLabel; }
    QCheckBox* RepeatMusicBox() const { return mRepeatMusic; }
    QCheckBox* BeatCutsBox() const { return mBeatCuts; }
    // What the music "..." button does with the files chosen: the first goes into the music edit,
    // the others play after it; each that cannot be decoded is named in the status line.
    void ChooseMusic(const QStringList& paths);
    // The show's music files in playing order; empty without music.
    QStringList MusicFiles() const;
    QComboBox* PhotoFrameList() const { return mPhotoFrame; }
    QComboBox* TextureSizeList() const { return mTextureSize; }
    QLineEdit* TitleEdit() const { return mTitleEdit; }
    QCheckBox* PlainEffectBox() const { return mPlainEffect; }
    QPushButton* AddEndCreditsButton() const { return mAddEndCredits; }
    QPushButton* AddCirclesButton() const { return mAddCircles; }
    // The export dialog's output path of the last export.
    const std::u16string& VideoPath() const { return mVideoPath; }
    // One line per problem, shown in the status label.
    void ShowWarnings(const QStringList& lines);
    static QStringList Lines(const std::vector<std::string>& lines);

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpShowEditing(QVBoxLayout* layout);
    void BuildMenuBar(QVBoxLayout* layout);
    void RebuildRecentMenu();
    void WatchPanelChanges(QWidget* panel);
    ProjectSettings ShowSnapshot();
    bool LoadShow(const QString& path);
    void ReplaceShow(const ProjectSettings& show);
    // Save / Discard / Cancel when leaving would lose work; false when the user stays.
    bool MayLeaveShow(bool replacingUntitled);
    void KeepUntitledShow();
    void RemoveRecovery();
    // The show as the panel and the strip hold it, for the preview and the export to draw; nothing
    // is written for them.
    ProjectSettings ShowToHandOver();
    // The file the show is kept in: its own, or ProjectPath().
    std::filesystem::path ShowFile() const;
    bool WriteShowFile(const QString& path);
    void ReportMissingFiles(const ProjectSettings& show);
    void UpdateTitle();
    void WriteRecovery();
    void BrowseShowToOpen();
    bool BrowseShowToSave();
    QWidget* BuildCommandRow();
    QWidget* BuildPreviewArea();
    QWidget* BuildPanel();
    void ApplyColours();
    void ApplyPanelDefaults();
    void KeepUnreadableProject();
    void AddPhoto(const std::u16string& path, std::int32_t brightness, const CirclesInfo& circles,
        const EndCreditInfo& endCredit, QStringList& skipped);
    void AddMissingPhoto(const std::u16string& path, std::int32_t brightness, const CirclesInfo& circles,
        const EndCreditInfo& endCredit);
    // Adds the pending photos; those added go before the photo at index (past the end: after all).
    void ProcessPendingPhotos(std::size_t index = SIZE_MAX);
    void SetTabOrderAndNames();
    void BrowsePhotos();
    void BrowseBackground();
    void BrowseMusic();
    void SetDurationText(const QString& seconds);
    void SetMoreMusic(const QStringList& paths);
    QStringList MusicProblems() const;
    void SayMusicProblems();
    void AddStatusLine(const QString& line);
    std::int32_t SongSeconds(const QStringList& paths);
    bool PlainFontAvailable();
    PhotoInfo* FindPhoto(const std::u16string& path);
    void ConnectStrip();

    bool StartEngine();
    void SetButtons(bool play, bool pause, bool stop);
    void ReleaseEngine();
    double ElapsedSeconds() const;

    void RunExport(std::unique_ptr<Export::ExportSession> session);
    void OnExportTick();

    std::vector<PhotoInfo> mPhotoList;
    PhotoInfo mBackground;
    QStringList mPendingPhotos;
    std::shared_ptr<Rendering::RenderingGame> mEngine;
    std::shared_ptr<Mp3> mMusic;
    PreviewState mState = PreviewState::Stopped;
    std::int32_t mDurationSeconds = 30;
    std::u16string mVideoPath;
    std::int32_t mNextPhotoId = 0;
    bool mPlainFontKnown = false;
    bool mPlainFontAvailable = false;
    QStringList mMoreMusic;      // music files after the music edit's, in playing order
    QStringList mStartProblems;  // music problems met while the preview starts, shown with its first frame
    QStringList mSongLengthPaths; // cache: the duration is asked on every preview tick
    std::int32_t mSongLength = 0;

    bool mEngineStarted = false;
    std::uint32_t mLastShownSecond = 0;
    bool mDragging = false;
    std::int32_t mTickCounter = 0;
    std::int32_t mScrollCounter = 0;

    QString mShowPath;      // the show's own file; empty for ProjectPath()
    QUndoStack mUndoStack;  // clean where the show was last opened or saved
    ProjectSettings mShown; // the show as the undo history's current step leaves it
    bool mRestoring = false; // the panel is being filled, so its change signals are no edits
    QTimer mRecoveryTimer;  // 1 s after the first change not yet in the recovery file
    RecentShows mRecent;
    QMenu* mRecentMenu = nullptr;

    QTimer mPreviewTimer;  // 12 ms frame tick
    QTimer mExportTimer;   // 200 ms export poll
    QTimer mAddPhotoTimer; // 40 ms, photos just chosen
    std::unique_ptr<Export::ExportSession> mExportSession;
    Views::EncodeProgressDlg* mProgressDlg = nullptr; // open while an export runs

    Views::PhotoScrollView* mPhotoView = nullptr;
    Views::DXStatic* mPreview = nullptr;
    Views::StaticButton* mPlayButton = nullptr;
    Views::StaticButton* mPauseButton = nullptr;
    Views::StaticButton* mStopButton = nullptr;
    Views::StaticButton* mSaveButton = nullptr;
    QSlider* mTrackbar = nullptr;
    QLabel* mCurrentTime = nullptr;
    QLabel* mTotalTime = nullptr;
    QLabel* mStatus = nullptr;
    QLineEdit* mBackgroundEdit = nullptr;
    QLineEdit* mBackgroundSizeEdit = nullptr;
    QComboBox* mBackgroundMoving = nullptr;
    QComboBox* mSinewave = nullptr;
    QComboBox* mDuration = nullptr;
    QLineEdit* mMusicEdit = nullptr;
    QLabel* mMoreMusicLabel = nullptr;
    QCheckBox* mRepeatMusic = nullptr;
    QCheckBox* mBeatCuts = nullptr;
    QComboBox* mPhotoFrame = nullptr;
    QComboBox* mTextureSize = nullptr;
    QLineEdit* mTitleEdit = nullptr;
    QCheckBox* mPlainEffect = nullptr;
    QPushButton* mAddEndCredits = nullptr;
    QPushButton* mAddCircles = nullptr;
};

} // namespace Pellora::Desktop
