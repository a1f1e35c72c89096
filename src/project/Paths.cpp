// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/Paths.h"

#include "project/TextConvert.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <system_error>

// Converts paths between the in-memory UTF-16 text and std::filesystem::path, joins a folder and a
// name within kMaxPathChars, and checks for files and folders. Every file-system call here uses
// the error_code overloads, so a failure gives an empty or default result rather than an
// exception. GetFileWriteTime moves the file clock onto a 100 ns tick count from 1601 and splits
// it into 32-bit halves. FollowLinks and CreateSiblingFile are used together when saving: first
// the final target is found, then a new empty file with a random name is created next to it.
std::filesystem::path ToPath(std::u16string_view path)
{
    return std::filesystem::path(Utf16ToUtf8(path));
}

std::u16string FromPath(const std::filesystem::path& path)
{
    return Utf8ToUtf16(path.native());
}

std::optional<std::u16string> JoinPath(std::u16string_view folder, std::u16string_view name)
{
    std::u16string joined;
    // An absolute name replaces the folder: folder "/a" with name "/b/c.jpg" gives "/b/c.jpg". An
    // empty folder gives the name alone, with no "/" added. The else branch therefore always has a
    // non-empty folder, so back() is valid.
    if (folder.empty() || (!name.empty() && name.front() == u'/')) {
        joined = name;
    } else {
        joined = folder;
        // This avoids a doubled separator: "/a/" with "x" gives "/a/x", and so does "/a" with "x".
        if (joined.back() != u'/') {
            joined += u'/';
        }
        joined += name;
    }
    // The +1 counts the terminating zero, so 999 code units fit and 1000 give nullopt.
    if (joined.size() + 1 > kMaxPathChars) {
        return std::nullopt;
    }
    return joined;
}

bool IsExistingFile(std::u16string_view path)
{
    std::error_code error;
    // The empty test comes first, so an empty path is false without touching the file system; a
    // failed status check also reads as false.
    return !path.empty() && std::filesystem::is_regular_file(ToPath(path), error);
}

bool IsExistingFolder(std::u16string_view path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(ToPath(path), error);
}

FileTimeHalves GetFileWriteTime(std::u16string_view path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(ToPath(path), error);
    // When the time cannot be read, both halves are 0.
    if (error) {
        return {};
    }
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;
    // to_sys moves the file-clock time onto the system clock, which counts from 1970;
    // kUnixEpochTicks then adds the 1970-versus-1601 offset in 100 ns ticks.
    const auto sinceUnix = std::chrono::file_clock::to_sys(written).time_since_epoch();
    const auto ticks
        = static_cast<std::uint64_t>(std::chrono::duration_cast<Ticks>(sinceUnix).count() + kUnixEpochTicks);
    // The low half keeps the bottom 32 bits and the high half the top 32: ticks 0x100000002 give
    // Low 2 and High 1.
    return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

std::filesystem::path FollowLinks(std::filesystem::path path)
{
    // Forty hops, as the kernel allows, so a loop of links ends.
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code error;
        // symlink_status does not follow the link. On an error its status is not a link, so the
        // path reached so far comes back.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
            return path;
        }
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error) {
            return path;
        }
        // A relative target is taken from the link's own folder: link "/a/b" pointing to "c"
        // continues at "/a/c".
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    // After 40 hops, the path reached is returned as it is, even if it is still a link.
    return path;
}

std::optional<std::filesystem::path> CreateSiblingFile(const std::filesystem::path& target, std::string_view suffix)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    // Up to 100 random names are tried before giving up.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target.string() + ".";
        for (int i = 0; i < 8; ++i) {
            // sizeof counts the terminating zero, so the -1 leaves the 62 letters and digits to
            // choose from.
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        name += "." + std::string(suffix);
        // Created like any new file, so the user's umask decides its permissions.
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            // Only the file's existence is needed, so the descriptor is closed and the caller
            // opens the file again by name.
            close(descriptor);
            return std::filesystem::path(name);
        }
        // Only a name clash leads to another try; any other error ends with errno still set by
        // open.
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}
