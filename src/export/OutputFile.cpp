// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputFile.h"

#include "project/Paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace Export {

namespace {

std::string ErrnoText(int code)
{
    return std::generic_category().message(code);
}

// rename() that fails with EEXIST instead of replacing a file. Returns 0 or the errno.
int MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // RENAME_NOREPLACE makes the kernel refuse with EEXIST when the target exists, leaving no gap
    // between a check and the move.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL or ENOSYS means the file system or kernel lacks the flag. Any other errno, EEXIST
    // included, is returned as the answer.
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // Some file systems cannot rename without replacing; a hard link refuses a taken name just as
    // atomically.
    if (link(from.c_str(), to.c_str()) != 0) {
        return errno;
    }
    // The target already holds the data, so a failed unlink only leaves the part name as a second
    // link to it.
    unlink(from.c_str());
    return 0;
}

} // namespace

// The part file is made beside mTarget, the followed path, so the final rename replaces the real
// file and not a link to it.
OutputFile::OutputFile(std::filesystem::path path, bool replaceExisting, PartFileRecord* record)
    : mPath(std::move(path))
    , mTarget(FollowLinks(mPath))
    , mReplaceExisting(replaceExisting)
    , mRecord(record)
{
    // A name never used before: no file left by an earlier export, nor one another export is
    // writing, is ever taken over.
    auto part = CreateSiblingFile(mTarget, "pellora-part");
    if (!part) {
        throw EncoderError("Could not open output file " + Quoted() + ": " + ErrnoText(errno));
    }
    mPartPath = std::move(*part);
    const int result = avformat_alloc_output_context2(&mContext, nullptr, "mp4", mPartPath.c_str());
    // The constructor throws below, so the destructor never runs. The part file is removed here so
    // that nothing is left behind.
    if (result < 0) {
        std::error_code ignored;
        std::filesystem::remove(mPartPath, ignored);
        CheckFFmpeg(result, "Could not set up the MP4 file " + Quoted());
    }
    if (mRecord) {
        mRecord->Set(mPartPath);
    }
}

OutputFile::~OutputFile()
{
    Close();
    // The part file is removed unless Finish already moved it to the target.
    if (!mFinished) {
        std::error_code ignored;
        std::filesystem::remove(mPartPath, ignored);
    }
    if (mRecord) {
        mRecord->Set({});
    }
    avformat_free_context(mContext);
}

AVStream* OutputFile::AddStream()
{
    AVStream* stream = avformat_new_stream(mContext, nullptr);
    if (!stream) {
        throw EncoderError("Could not add a stream to " + Quoted() + ": out of memory");
    }
    return stream;
}

bool OutputFile::WantsGlobalHeader() const
{
    return (mContext->oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

// The header is written here, so every stream must be added before this call. +faststart makes the
// muxer move the index to the front when the trailer is written.
void OutputFile::Open()
{
    CheckFFmpeg(avio_open(&mContext->pb, mPartPath.c_str(), AVIO_FLAG_WRITE),
        "Could not open output file " + Quoted());
    Dictionary options;
    options.Set("movflags", "+faststart");
    CheckFFmpeg(avformat_write_header(mContext, options.Address()), "Could not start writing " + Quoted());
}

void OutputFile::WritePacket(AVPacket& packet)
{
    // The message is built only when the write fails.
    CheckFFmpeg(av_interleaved_write_frame(mContext, &packet), [this] { return "Could not write to " + Quoted(); });
}

void OutputFile::Finish()
{
    // The trailer is written and the I/O closed before the move. mFinished is set only after the
    // move succeeds, so a failed move still lets the destructor remove the part file.
    CheckFFmpeg(av_write_trailer(mContext), "Could not complete " + Quoted());
    Close();
    MoveToTarget();
    mFinished = true;
}

std::string OutputFile::Quoted() const
{
    return "'" + mPath.string() + "'";
}

void OutputFile::Close()
{
    // avio_closep clears pb, so the destructor's second call does nothing.
    if (mContext && mContext->pb) {
        avio_closep(&mContext->pb);
    }
}

void OutputFile::MoveToTarget()
{
    if (!mReplaceExisting) {
        const int error = MoveWithoutReplacing(mPartPath, mTarget);
        if (error == EEXIST) {
            throw EncoderError(Quoted() + " was created by someone else while the video was made; it is left as it is");
        }
        if (error != 0) {
            throw EncoderError("Could not move the finished video to " + Quoted() + ": " + ErrnoText(error));
        }
        return;
    }
    std::error_code error;
    // When replacing is allowed, a target that cannot be examined goes straight to the rename.
    // Only something that exists and is not a regular file is refused.
    const auto status = std::filesystem::symlink_status(mTarget, error);
    if (!error && status.type() != std::filesystem::file_type::regular) {
        throw EncoderError(Quoted() + " is no longer a regular file; it is left as it is");
    }
    std::filesystem::rename(mPartPath, mTarget, error);
    if (error) {
        throw EncoderError("Could not move the finished video to " + Quoted() + ": " + error.message());
    }
}

} // namespace Export
