// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/Mp3.h"

#include "export/MusicLength.h"
#include "export/MusicTiming.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <cmath>
#include <numeric>

namespace Pellora::Desktop {

Mp3::Mp3() = default;

Mp3::~Mp3()
{
    Close();
}

bool Mp3::Open(const QStringList& paths, bool repeat)
{
    Close();
    for (const QString& path : paths) {
        // Empty paths are skipped without asking for a length and count as a file that holds no
        // sound.
        const auto length = path.isEmpty() ? std::nullopt : Export::MusicLengthSeconds(path.toStdString());
        if (length) {
            mFiles.push_back(path);
            mLengths.push_back(*length);
        } else if (mFiles.isEmpty()) {
            return false;
        }
    }
    if (mFiles.isEmpty()) {
        return false;
    }
    mRepeat = repeat;
    mAudioOutput = std::make_unique<QAudioOutput>();
    mPlayer = std::make_unique<QMediaPlayer>();
    mPlayer->setAudioOutput(mAudioOutput.get());
    // A seek made while the file still loads waits in mPendingSeekMs and is applied here once the
    // player reports the media seekable.
    QObject::connect(mPlayer.get(), &QMediaPlayer::seekableChanged, mPlayer.get(), [this](bool seekable) {
        if (seekable && mPendingSeekMs) {
            mPlayer->setPosition(*mPendingSeekMs);
            mPendingSeekMs.reset();
        }
    });
    QObject::connect(mPlayer.get(), &QMediaPlayer::mediaStatusChanged, mPlayer.get(),
        [this](QMediaPlayer::MediaStatus status) {
            // Reaching the end of a file moves on to the next one, which is how the files play one
            // after another.
            if (status == QMediaPlayer::EndOfMedia) {
                NextTrack();
            }
        });
    // Without a decoder the player gives up; the show goes on without music, and says so.
    QObject::connect(mPlayer.get(), &QMediaPlayer::errorOccurred, mPlayer.get(), [this] {
        // From here on every command does nothing and Position gives 0, so the preview carries on
        // silently.
        mReady = false;
        ReportProblem(QCoreApplication::translate("Mp3", "The music cannot be played in the preview: %1")
                          .arg(mPlayer->errorString()));
    });
    mPlayer->setSource(QUrl::fromLocalFile(mFiles.front()));
    mReady = mPlayer->error() == QMediaPlayer::NoError;
    // Summed seconds times 1e7 give 100 ns units: files of 90.5 and 30 seconds give 1 205 000 000.
    mDuration = static_cast<std::int64_t>(std::llround(std::accumulate(mLengths.begin(), mLengths.end(), 0.0) * 1e7));
    // A missing output device is only reported; it neither clears mReady nor changes the result.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        ReportProblem(QCoreApplication::translate("Mp3", "No sound output could be opened: the preview plays without music."));
    }
    return mReady;
}

void Mp3::Close()
{
    if (mPlayer) {
        mPlayer->stop();
    }
    // The player goes before the output it was given, so it never points at a destroyed output.
    mPlayer.reset();
    mAudioOutput.reset();
    mFiles.clear();
    mLengths.clear();
    mTrack = 0;
    mRunning = false;
    mReady = false;
    mDuration = 0;
    // mProblemReported is kept, so the problem notice fires at most once per object, across
    // reopening too.
    mPendingSeekMs.reset();
}

void Mp3::Run()
{
    if (mReady) {
        mRunning = true;
        mPlayer->play();
    }
}

void Mp3::Pause()
{
    if (mReady) {
        mRunning = false;
        mPlayer->pause();
    }
}

void Mp3::Stop()
{
    if (mReady) {
        mRunning = false;
        mPlayer->stop();
    }
}

void Mp3::Seek(double seconds)
{
    if (!mReady) {
        return;
    }
    // When no track holds that time the music stops instead of moving.
    const auto spot = Export::PlaylistSpotAt(mLengths, mRepeat, seconds);
    if (!spot) {
        mPlayer->stop();
        return;
    }
    PlayTrack(spot->mTrack, spot->mOffset);
}

void Mp3::FollowShow(double seconds, double showSeconds)
{
    if (mReady) {
        mAudioOutput->setVolume(static_cast<float>(Export::MusicFadeGain(seconds, showSeconds)));
    }
}

double Mp3::Position() const
{
    if (!mReady) {
        return 0.0;
    }
    // Lengths of the tracks before the current one plus the player's place in it: on the third
    // file, after files of 90 and 60 seconds, 15000 ms gives 165. After a repeat the count starts
    // at 0 again.
    const double before = std::accumulate(mLengths.begin(), mLengths.begin() + static_cast<std::ptrdiff_t>(mTrack), 0.0);
    return before + static_cast<double>(mPlayer->position()) / 1000.0;
}

void Mp3::PlayTrack(std::size_t track, double offset)
{
    // Rounded to whole milliseconds: 12.3456 seconds gives 12346.
    const auto milliseconds = static_cast<qint64>(std::llround(offset * 1000.0));
    // A new source drops any seek still pending for the old file; staying on the same file only
    // moves the position.
    if (track != mTrack) {
        mTrack = track;
        mPendingSeekMs.reset();
        mPlayer->setSource(QUrl::fromLocalFile(mFiles[static_cast<qsizetype>(track)]));
    }
    SetPosition(milliseconds);
    // Play resumes only when Run was the last command, so seeking while paused or stopped stays
    // quiet.
    if (mRunning) {
        mPlayer->play();
    }
}

void Mp3::NextTrack()
{
    // After the last file without repeat nothing happens and the player stays at the end.
    const std::size_t next = mTrack + 1;
    if (next < mLengths.size()) {
        PlayTrack(next, 0.0);
    } else if (mRepeat) {
        // One file that repeats needs its position reset, not a new source.
        PlayTrack(0, 0.0);
    }
}

void Mp3::SetPosition(qint64 milliseconds)
{
    if (mPlayer->isSeekable()) {
        mPlayer->setPosition(milliseconds);
    } else {
        // A later request replaces one still pending.
        mPendingSeekMs = milliseconds;
    }
}

void Mp3::ReportProblem(const QString& problem)
{
    // Nothing is reported while no notice is set, and the flag stays clear, so a notice set later
    // still gets the first problem.
    if (!mProblemReported && mProblemNotice) {
        mProblemReported = true;
        mProblemNotice(problem);
    }
}

} // namespace Pellora::Desktop
