// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAudioOutput;
class QMediaPlayer;

namespace Pellora::Desktop {

// The preview's music player: the show's music files one after another, from the first again when
// repeat is on, at the level the show's end fade gives. A file that cannot be played leaves it not
// ready and every command does nothing, so the show plays on without music; a machine without a
// sound device is the same. User-interface thread only.
class Mp3 {
public:
    Mp3();
    ~Mp3();
    Mp3(const Mp3&) = delete;
    Mp3& operator=(const Mp3&) = delete;

    // Closes what was open; true when the first file holds sound that can be played. Later files
    // that hold no sound are left out.
    bool Open(const QStringList& paths, bool repeat = false);
    void Close();
    void Run();
    void Pause();
    void Stop();
    // Moves to a time on the show's axis, in seconds: the track and place the music has then.
    void Seek(double seconds);
    // Sets the level for the show's time, fading out over the show's end (both in seconds).
    void FollowShow(double seconds, double showSeconds);
    // Called once with a sentence when the music cannot be heard although it opened: no sound
    // device, or the player gave up on a file.
    void SetProblemNotice(std::function<void(const QString&)> notice) { mProblemNotice = std::move(notice); }

    bool IsReady() const { return mReady; }
    // Length of all tracks together in 100 ns units, as their containers state it.
    std::int64_t Duration() const { return mDuration; }
    // Playing position in seconds from the start of the first track.
    double Position() const;
    QMediaPlayer* Player() const { return mPlayer.get(); }

private:
    void PlayTrack(std::size_t track, double offset);
    void NextTrack();
    void SetPosition(qint64 milliseconds);
    void ReportProblem(const QString& problem);

    std::unique_ptr<QAudioOutput> mAudioOutput;
    std::unique_ptr<QMediaPlayer> mPlayer;
    QStringList mFiles;
    std::vector<double> mLengths; // seconds, one per file
    bool mRepeat = false;
    std::size_t mTrack = 0;
    bool mRunning = false; // Run was the last of Run, Pause and Stop
    bool mReady = false;
    std::int64_t mDuration = 0;
    // A seek asked for while the file still loads; the player would drop it.
    std::optional<qint64> mPendingSeekMs;
    std::function<void(const QString&)> mProblemNotice;
    bool mProblemReported = false;
};

} // namespace Pellora::Desktop
