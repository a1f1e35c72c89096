// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExportTestShow.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace ExportTest;

// An exit code of -1 stands for a run that timed out or did not exit normally.
struct CliResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Longer than any export here takes on a loaded machine; a hung program fails the test instead of
// holding up the suite.
constexpr int kProcessTimeoutMs = 180000;

// After a timeout the process is killed and waited on again, and "(timed out)" is added to what it
// printed. An exit by signal also reports -1, so an exit code of 130 or 143 below can only come
// from the program exiting by itself.
CliResult Finish(QProcess& process)
{
    if (!process.waitForFinished(kProcessTimeoutMs)) {
        process.kill();
        process.waitForFinished(kProcessTimeoutMs);
        return {-1, process.readAllStandardOutput(), process.readAllStandardError() + "\n(timed out)"};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
        process.readAllStandardError()};
}

// Runs the renderer binary at PELLORA_RENDER_PATH with the given environment and blocks until it
// ends.
CliResult RunCli(const QStringList& args, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PELLORA_RENDER_PATH), args);
    return Finish(process);
}

// Qt may warn about the environment first; the program's own message is the last line.
QByteArray LastLine(const QByteArray& text)
{
    // Trimming first drops the final newline, so the last element is the last line with text
    // rather than an empty one.
    return text.trimmed().split('\n').back();
}

QStringList ExportArgs(const ExportTestShow& show, const std::filesystem::path& out)
{
    // A 320x180 frame and seed 3 keep each export small and repeatable. Without -y, an existing
    // target is refused.
    return {"--project", Q(show.ProjectPath()), "--out", Q(out), "--size", "320x180", "--seed", "3"};
}

// One failing export: the show's music length, an optional music path, how to build the call, and
// text its last error line must contain.
struct BadExport {
    const char* mName;
    double mMusicSeconds;
    std::u16string mMusic; // replaces the project's music path when not empty
    // Adds to the arguments and the environment; returns the output path the call uses.
    std::function<std::filesystem::path(const ExportTestShow&, QStringList&, QProcessEnvironment&)> mPrepare;
    const char* mMessage;
};

void PrintTo(const BadExport& bad, std::ostream* os)
{
    *os << bad.mName;
}

class BadExportTest : public ::testing::TestWithParam<BadExport> {};

TEST_P(BadExportTest, FailsWithOneLineAndKeepsWhatWasThere)
{
    const BadExport& bad = GetParam();
    // A music length of 0.0 is used by the cases that fail before the music matters.
    const ExportTestShow show(bad.mMusicSeconds, bad.mMusic);
    QStringList args;
    auto environment = QProcessEnvironment::systemEnvironment();
    const auto out = bad.mPrepare(show, args, environment);
    // Where the output folder exists, known old content is written at the target, so the test can
    // show that the failed export left it alone.
    const bool keepable = std::filesystem::is_directory(out.parent_path());
    if (keepable) {
        std::ofstream(out) << "the user's old video";
    }

    const CliResult result = RunCli(args, environment);
    // A failure must exit with 1 and print nothing on stdout, where a success prints the written
    // path.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    EXPECT_TRUE(LastLine(result.err).startsWith("pellora-render: ")) << result.err.toStdString();
    EXPECT_TRUE(LastLine(result.err).contains(bad.mMessage)) << result.err.toStdString();
    if (keepable) {
        EXPECT_EQ(ReadBytes(out), "the user's old video");
    }
    // A failed export must not rewrite the project either.
    EXPECT_TRUE(show.ProjectUnchanged());
}

// The user's old file stays whatever goes wrong, also when replacing it is allowed.
std::filesystem::path Into(const std::filesystem::path& out, const ExportTestShow& show, QStringList& args)
{
    args = ExportArgs(show, out) << "-y";
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadExportTest,
    ::testing::Values(
        BadExport{"MissingOutputFolder", 0.0, {},
            [](const auto& show, auto& args, auto&) { return Into(show.Folder() / "missing" / "v.mp4", show, args); },
            "Could not open output file"},
        BadExport{"MissingMusic", 0.0, u"/nonexistent/music.mp3",
            [](const auto& show, auto& args, auto&) { return Into(show.Folder() / "v.mp4", show, args); },
            "Could not open music file '/nonexistent/music.mp3'"},
        BadExport{"UnreadableProject", 0.0, {},
            [](const auto& show, auto& args, auto&) {
                const auto out = Into(show.Folder() / "v.mp4", show, args);
                // Index 1 is the value after --project in ExportArgs' order, so the call points at
                // a text file that is not a project.
                args[1] = Q(show.Folder() / "nothing.txt");
                return out;
            },
            "Cannot read the project file"},
        BadExport{"NoOpenGL45", 2.0, {},
            [](const auto& show, auto& args, auto& environment) {
                // Mesa then reports OpenGL 3.3. Only the start of the message is checked, since
                // the reason follows it.
                environment.insert("MESA_GL_VERSION_OVERRIDE", "3.3");
                return Into(show.Folder() / "v.mp4", show, args);
            },
            "The show could not be rendered: "}),
    [](const auto& test) { return std::string(test.param.mName); });

// A folder this user cannot create files in. Permission bits do not stop root, so for root it is
// /sys, where the kernel refuses new files to everyone.
std::filesystem::path UnwritableFolder(const std::filesystem::path& parent)
{
    // A folder made read-and-enter only for its owner. access then tells whether this user can
    // still write there, as root can.
    auto folder = parent / "locked";
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (access(folder.c_str(), W_OK) != 0) {
        return folder;
    }
    folder = "/sys";
    // O_EXCL creates the probe only if nothing has that name. If it succeeds, /sys takes new files
    // here too, so the probe is removed and an empty path makes the test skip.
    const int probe = open((folder / "pellora-probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (probe >= 0) {
        close(probe);
        std::filesystem::remove(folder / "pellora-probe");
        return {};
    }
    return folder;
}

TEST(ExportCli, ReadOnlyOutputFolderFails)
{
    const ExportTestShow show;
    const auto folder = UnwritableFolder(show.Folder());
    if (folder.empty()) {
        GTEST_SKIP() << "no folder here refuses this user";
    }
    // The target does not exist, so -y is not needed; the failure comes from the folder alone.
    const CliResult result = RunCli(ExportArgs(show, folder / "v.mp4"));
    EXPECT_EQ(result.exitCode, 1);
    const QByteArray last = LastLine(result.err);
    // An ordinary user's locked folder gives the first message and /sys the second.
    EXPECT_TRUE(last.contains("Permission denied") || last.contains("Read-only file system")) << result.err.toStdString();
    EXPECT_FALSE(std::filesystem::exists(folder / "v.mp4"));
}

// One target the export must refuse. mOverwrite adds -y, so most cases show refusal even when
// replacing is allowed.
struct RefusedTarget {
    const char* mName;
    double mMusicSeconds;
    bool mOverwrite;
    // Makes what lies at the target; returns the path given as --out.
    std::function<std::filesystem::path(const ExportTestShow&)> mMake;
    const char* mMessage;
};

void PrintTo(const RefusedTarget& target, std::ostream* os)
{
    *os << target.mName;
}

class RefusedTargetTest : public ::testing::TestWithParam<RefusedTarget> {};

TEST_P(RefusedTargetTest, IsRefusedBeforeRenderingAndLeftAsItWas)
{
    const RefusedTarget& target = GetParam();
    const ExportTestShow show(target.mMusicSeconds);
    const auto out = target.mMake(show);
    // symlink_status looks at the link itself, so replacing a link, or the file it points to,
    // changes the type seen here.
    const auto typeBefore = std::filesystem::symlink_status(out).type();
    const bool regular = std::filesystem::is_regular_file(out);
    // Only regular files are read; a FIFO or a folder is compared by type alone.
    const std::string bytesBefore = regular ? ReadBytes(out) : std::string();
    QStringList args = ExportArgs(show, out);
    if (target.mOverwrite) {
        args << "-y";
    }

    const CliResult result = RunCli(args);
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    EXPECT_TRUE(LastLine(result.err).contains(target.mMessage)) << result.err.toStdString();
    // Progress lines contain "frames", so finding it means rendering started before the refusal.
    EXPECT_FALSE(result.err.contains("frames")) << "rendered before refusing: " << result.err.toStdString();
    EXPECT_EQ(std::filesystem::symlink_status(out).type(), typeBefore);
    if (regular) {
        EXPECT_EQ(ReadBytes(out), bytesBefore);
    }
    // A refused export must leave no part file behind.
    EXPECT_TRUE(PartFiles(show.Folder()).empty());
    EXPECT_TRUE(show.ProjectUnchanged());
}

// A relative target resolves against the link's folder, so "wide.png" names the photo in the show
// folder.
std::filesystem::path LinkTo(const std::filesystem::path& file, const std::filesystem::path& link)
{
    std::filesystem::create_symlink(file, link);
    return link;
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTargetTest,
    ::testing::Values(
        RefusedTarget{"ExistingFileWithoutOverwrite", 0.0, false,
            [](const auto& show) {
                std::ofstream(show.Folder() / "v.mp4") << "the user's old video";
                return show.Folder() / "v.mp4";
            },
            "already exists; add --overwrite (or -y)"},
        RefusedTarget{"Folder", 0.0, true,
            [](const auto& show) {
                std::filesystem::create_directory(show.Folder() / "v.mp4");
                return show.Folder() / "v.mp4";
            },
            "is a folder"},
        RefusedTarget{"Fifo", 0.0, true,
            [](const auto& show) {
                mkfifo((show.Folder() / "v.mp4").c_str(), 0600);
                return show.Folder() / "v.mp4";
            },
            "is not a regular file"},
        RefusedTarget{"LinkToADevice", 0.0, true,
            [](const auto& show) { return LinkTo("/dev/null", show.Folder() / "null.mp4"); },
            "is not a regular file"},
        RefusedTarget{"LinkToTheProject", 0.0, true,
            [](const auto& show) { return LinkTo(show.ProjectPath(), show.Folder() / "p.mp4"); },
            "is the show's own file"},
        RefusedTarget{"HardLinkToTheMusic", 2.0, true,
            [](const auto& show) {
                // A hard link shares the music's file under another name, so the path differs but
                // the file is the same.
                std::filesystem::create_hard_link(show.Folder() / "music.wav", show.Folder() / "m.mp4");
                return show.Folder() / "m.mp4";
            },
            "is the show's own file"},
        RefusedTarget{"LinkToAPhoto", 0.0, true,
            [](const auto& show) { return LinkTo("wide.png", show.Folder() / "photo.mp4"); },
            "is the show's own file"}),
    [](const auto& test) { return std::string(test.param.mName); });

TEST(ExportCli, WritesTheVideoAndPrintsItsPath)
{
    const ExportTestShow show(3.0);
    const auto out = show.Folder() / "v.mp4";
    // Two seconds at 10 fps gives 20 frames. The 3 s music must be cut to the video's 2 s.
    const CliResult result = RunCli(ExportArgs(show, out) << "--fps" << "10" << "--codec" << "h264" << "--speed" << "0"
                                                          << "--seconds" << "2");
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // On success stdout holds exactly the written path.
    EXPECT_EQ(result.out.trimmed().toStdString(), out.string());
    const FileFacts facts = Probe(out);
    ASSERT_TRUE(facts.mVideo && facts.mAudio);
    EXPECT_EQ(facts.mVideo->mPts.size(), 20u);
    EXPECT_NEAR(facts.mAudio->mDuration, 2.0, 0.05) << "the music ends with the video";
    // Progress went to stderr as plain lines, since it is not a terminal.
    EXPECT_TRUE(result.err.contains("20/20 frames 100%")) << result.err.toStdString();
    // No carriage return means progress lines are not rewritten in place.
    EXPECT_FALSE(result.err.contains('\r'));
    // The closing line names the encoder and the renderer that did the work.
    const QByteArray last = LastLine(result.err);
    EXPECT_TRUE(last.startsWith("pellora-render: wrote 20 frames")) << last.toStdString();
    // The renderer's name after " on " must not be empty.
    EXPECT_TRUE(QRegularExpression(" with libx264 on \\S").match(QString(last)).hasMatch()) << last.toStdString();
}

// A 4K frame passes the engine's targets, the read-back and the encoder: the show's first second at
// two frames per second is two frames of 3840 x 2160.
TEST(ExportCli, WritesA4KVideo)
{
    // The third argument is the show's length in seconds, one here.
    const ExportTestShow show(0.0, {}, 1);
    const auto out = show.Folder() / "4k.mp4";
    const CliResult result = RunCli({"--project", Q(show.ProjectPath()), "--out", Q(out), "--size", "3840x2160",
        "--fps", "2", "--seconds", "1", "--speed", "0", "--seed", "3"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const FileFacts facts = Probe(out);
    ASSERT_TRUE(facts.mVideo);
    EXPECT_EQ(facts.mVideo->mWidth, 3840);
    EXPECT_EQ(facts.mVideo->mHeight, 2160);
    EXPECT_EQ(facts.mVideo->mPts.size(), 2u);
}

TEST(ExportCli, VersionNamesTheRendererAndTheEncoders)
{
    const CliResult result = RunCli({"--version"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QString out(result.out);
    // The first line holds a three-part version number, and the renderer line must name a real
    // renderer rather than "none".
    EXPECT_TRUE(QRegularExpression("^pellora-render \\d+\\.\\d+\\.\\d+\\n").match(out).hasMatch()) << out.toStdString();
    EXPECT_TRUE(QRegularExpression("\\nOpenGL renderer: (?!none)\\S").match(out).hasMatch()) << out.toStdString();
    EXPECT_TRUE(out.contains("H.264 encoder: libx264 (software), hardware: ")) << out.toStdString();
    EXPECT_TRUE(out.contains("HEVC encoder: ")) << out.toStdString();
}

// Long enough that no machine finishes it before the test has acted on the first frames.
constexpr unsigned kLongShowSeconds = 120;

// An export of a long show running in the background.
class RunningExport {
public:
    // Progress comes on stderr, so that channel is the one waitForReadyRead watches.
    RunningExport(const ExportTestShow& show, const std::filesystem::path& out, const QStringList& extra = {})
    {
        mProcess.setReadChannel(QProcess::StandardError);
        mProcess.start(QStringLiteral(PELLORA_RENDER_PATH), ExportArgs(show, out) << extra);
    }

    // Waits until the program reports its first written frames; false when it ended or the time
    // ran out first.
    bool WaitForFirstFrames()
    {
        // The count must start with a nonzero digit, so a "0/N frames" line does not count as
        // written frames.
        const QRegularExpression written("pellora-render: [1-9][0-9]*/[0-9]+ frames");
        const QDeadlineTimer deadline(kProcessTimeoutMs);
        while (!written.match(QString(mErr)).hasMatch()) {
            // One deadline covers the whole loop, so many small reads still end within
            // kProcessTimeoutMs.
            if (deadline.hasExpired() || !mProcess.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
                return false;
            }
            // What is read here is gone from the process buffers, so it is kept in mErr for Finish
            // and Err.
            mErr += mProcess.readAllStandardError();
        }
        // A finished process or a process id of 0 counts as failure, which keeps Send from ever
        // signalling id 0.
        return mProcess.state() == QProcess::Running && mProcess.processId() > 0;
    }

    // Only after WaitForFirstFrames: a process id of 0 would signal this whole process group.
    void Send(int signal) { ::kill(static_cast<pid_t>(mProcess.processId()), signal); }

    CliResult Finish()
    {
        // The stderr already taken by WaitForFirstFrames is put back in front, so the result holds
        // the whole stream.
        CliResult result = ::Finish(mProcess);
        result.err.prepend(mErr);
        return result;
    }

    std::string Err() const { return mErr.toStdString(); }

private:
    QProcess mProcess;
    QByteArray mErr;
};

// The exit code expected is 128 plus the signal number: 130, 143 and 129 below.
struct StopSignal {
    const char* mName;
    int mSignal;
    int mExitCode;
};

void PrintTo(const StopSignal& stop, std::ostream* os)
{
    *os << stop.mName;
}

class StopSignalTest : public ::testing::TestWithParam<StopSignal> {};

TEST_P(StopSignalTest, KeepsAPlayableFileOfTheFramesSoFar)
{
    // A 120 s show at the default 30 fps has 3600 frames, which the match's second number must
    // equal.
    const ExportTestShow show(0.0, {}, kLongShowSeconds);
    const auto out = show.Folder() / "v.mp4";
    RunningExport running(show, out);
    ASSERT_TRUE(running.WaitForFirstFrames()) << running.Err();
    running.Send(GetParam().mSignal);
    const CliResult result = running.Finish();

    EXPECT_EQ(result.exitCode, GetParam().mExitCode) << result.err.toStdString();
    EXPECT_EQ(result.out.trimmed().toStdString(), out.string());
    // The last line reports the frames kept and the frames planned.
    const auto match = QRegularExpression("holds the first (\\d+) of (\\d+) frames").match(QString(LastLine(result.err)));
    ASSERT_TRUE(match.hasMatch()) << result.err.toStdString();
    EXPECT_EQ(match.captured(2).toInt(), 30 * static_cast<int>(kLongShowSeconds));
    const FileFacts facts = Probe(out);
    ASSERT_TRUE(facts.mVideo);
    // The file must hold exactly the frame count the program reported, and fewer than the whole
    // show.
    EXPECT_EQ(facts.mVideo->mPts.size(), match.captured(1).toULongLong());
    EXPECT_LT(facts.mVideo->mPts.size(), 30u * kLongShowSeconds);
    EXPECT_TRUE(PartFiles(show.Folder()).empty());
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest,
    ::testing::Values(StopSignal{"Interrupt", SIGINT, 130}, StopSignal{"Terminate", SIGTERM, 143},
        StopSignal{"HangUp", SIGHUP, 129}),
    [](const auto& test) { return std::string(test.param.mName); });

constexpr const char* kOldVideo = "the user's old video";

// An export allowed to replace the user's old file, running until the test stops it.
class ReplacingExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old file exists before the export starts with -y. An assertion failing here ends the
        // test before its body runs.
        std::ofstream(mOut) << kOldVideo;
        mRunning.emplace(mShow, mOut, QStringList{"-y"});
        ASSERT_TRUE(mRunning->WaitForFirstFrames()) << mRunning->Err();
    }

    // Declared before mOut, since members are built in order and mOut uses mShow.Folder().
    const ExportTestShow mShow{0.0, {}, kLongShowSeconds};
    const std::filesystem::path mOut = mShow.Folder() / "v.mp4";
    // Optional, so the export is started in SetUp only after the old file is written.
    std::optional<RunningExport> mRunning;
};

TEST_F(ReplacingExportTest, ASecondSignalStopsAtOnceAndKeepsTheOldFile)
{
    // Two different signals: the kernel merges a signal with a repeat of it that is still pending.
    // The export is held while they are sent, so that both are pending when it goes on: a busy
    // machine could otherwise run it through the first signal's orderly stop before the second.
    // Pending together, they may reach two of its threads at once, so either may count as the later.
    mRunning->Send(SIGSTOP);
    mRunning->Send(SIGHUP);
    mRunning->Send(SIGTERM);
    mRunning->Send(SIGCONT);
    const CliResult result = mRunning->Finish();

    // Either signal's exit code passes, since either may be handled as the later one.
    EXPECT_TRUE(result.exitCode == 128 + SIGHUP || result.exitCode == 128 + SIGTERM)
        << result.exitCode << "\n" << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    EXPECT_TRUE(LastLine(result.err).contains("stopped at once")) << result.err.toStdString();
    // Stopping at once still leaves the old file in place.
    EXPECT_EQ(ReadBytes(mOut), kOldVideo);
    EXPECT_TRUE(PartFiles(mShow.Folder()).empty());
}

// What a killed export leaves is its own part file, never a broken video under the target's name.
TEST_F(ReplacingExportTest, AKilledExportLeavesTheOldFile)
{
    // SIGKILL cannot be caught, so the program gets no chance to remove anything.
    mRunning->Send(SIGKILL);
    mRunning->Finish();

    EXPECT_EQ(ReadBytes(mOut), kOldVideo);
    const auto parts = PartFiles(mShow.Folder());
    // Exactly one part file is left, named after the target with "v.mp4." at its start.
    ASSERT_EQ(parts.size(), 1u);
    // rfind at position 0 returns 0 only when the name starts with the prefix.
    EXPECT_EQ(parts[0].filename().string().rfind("v.mp4.", 0), 0u) << parts[0];
}

TEST(ExportCli, TwoExportsToOneFileNeverLeaveABrokenOne)
{
    const ExportTestShow show;
    const auto out = show.Folder() / "v.mp4";
    // Without --overwrite one of the two exports must lose; with it, both may succeed.
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "with --overwrite" : "without --overwrite");
        // Clears the previous round's video, so the first round starts with no target.
        std::filesystem::remove(out);
        QStringList args = ExportArgs(show, out) << "--fps" << "5" << "--speed" << "0" << "--seconds" << "2";
        if (overwrite) {
            args << "-y";
        }
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(PELLORA_RENDER_PATH), args);
        second.start(QStringLiteral(PELLORA_RENDER_PATH), args);
        // Both were started before either is waited on, so they run at the same time.
        const CliResult results[] = {Finish(first), Finish(second)};

        int succeeded = 0;
        for (const CliResult& result : results) {
            if (result.exitCode == 0) {
                ++succeeded;
                continue;
            }
            // Without permission to replace it, the later one must say the file is someone else's.
            EXPECT_FALSE(overwrite) << result.err.toStdString();
            EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
            // Either wording is accepted for the export that lost.
            EXPECT_TRUE(LastLine(result.err).contains("already exists") || LastLine(result.err).contains("someone else"))
                << result.err.toStdString();
        }
        EXPECT_EQ(succeeded, overwrite ? 2 : 1);
        const FileFacts facts = Probe(out);
        ASSERT_TRUE(facts.mVideo);
        // Whichever export wins, the target must be one whole video of 2 s at 5 fps, 10 frames.
        EXPECT_EQ(facts.mVideo->mPts.size(), 10u);
        EXPECT_TRUE(PartFiles(show.Folder()).empty());
    }
}

TEST(ExportCli, DemoExportsGeneratedPhotosAndMusic)
{
    const ExportTestShow place;
    const auto out = place.Folder() / "demo.mp4";
    // The demo's own format is 1280x720 at 30 fps for 30 s; less here to keep the test short.
    const CliResult result =
        RunCli({"--demo", Q(out), "--size", "320x180", "--fps", "5", "--seconds", "2", "--quiet"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out.trimmed().toStdString(), out.string());
    EXPECT_FALSE(result.err.contains("pellora-render:")) << "not quiet: " << result.err.toStdString();
    const FileFacts facts = Probe(out);
    ASSERT_TRUE(facts.mVideo && facts.mAudio);
    // 2 s at 5 fps gives 10 frames.
    EXPECT_EQ(facts.mVideo->mPts.size(), 10u);
    EXPECT_NEAR(facts.mAudio->mDuration, 2.0, 0.05);
}

TEST(ExportCli, HelpListsTheExportOptions)
{
    const CliResult result = RunCli({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    // "143 by SIGTERM" checks that the help also lists the exit codes given when a signal stops
    // the export.
    for (const char* option : {"--demo", "--fps", "--seconds", "--codec", "--bitrate", "--rate-mode", "--quality",
             "--speed", "--threads", "--hardware", "--out FILE.mp4", "--overwrite", "--quiet", "--version",
             "143 by SIGTERM"}) {
        EXPECT_TRUE(result.out.contains(option)) << option;
    }
}

// Every slot enters for one second, so its hold starts one second after its start.
TEST(ExportCli, CutsOnTheBeatPutEveryHoldOnAClickOfTheMusic)
{
    // The 30 s show gets a 120 bpm click track, a click every 0.5 s.
    const ExportTestShow show(0.0, {}, 30);
    ProjectSettings project;
    ASSERT_TRUE(project.Load(FromPath(show.ProjectPath())));
    const auto clicks = show.Folder() / "clicks.wav";
    WriteClickTrack(clicks, 30.0, 120.0);
    project.m_MP3 = FromPath(clicks);
    const auto plain = show.Folder() / "plain.txt";
    // The project is saved twice, without and with beat cuts, so the two timelines differ only in
    // that setting.
    ASSERT_TRUE(project.Save(FromPath(plain)));
    project.m_BeatCuts = true;
    const auto onTheBeat = show.Folder() / "beat.txt";
    ASSERT_TRUE(project.Save(FromPath(onTheBeat)));

    // --timeline prints the show's plan as JSON. The same seed 5 in both runs keeps the slot
    // choice alike.
    const CliResult cut = RunCli({"--project", Q(onTheBeat), "--timeline", "--seed", "5"});
    ASSERT_EQ(cut.exitCode, 0) << cut.err.toStdString();
    const QJsonObject described = QJsonDocument::fromJson(cut.out).object();
    // 30 s at two clicks a second gives about 60 beats.
    EXPECT_GT(described["beats"].toArray().size(), 50);
    const QJsonArray cutSlots = described["slots"].toArray();
    ASSERT_GE(cutSlots.size(), 3);
    for (const auto& slot : cutSlots) {
        const QJsonObject entry = slot.toObject();
        if (entry["effect"].toString() == QLatin1String("NullPhoto")) {
            continue; // it stays under its collage
        }
        const double holdStart = entry["start"].toDouble() + 1.0;
        // Rounding to the nearest half second finds the nearest click, which must lie within one
        // frame at 30 fps. A start of 2.48 s gives a hold at 3.48 s, 0.02 s from the click at 3.5
        // s.
        EXPECT_NEAR(holdStart, std::round(holdStart * 2.0) / 2.0, 1.0 / 30) << "slot " << entry["index"].toInt();
    }

    const CliResult uncut = RunCli({"--project", Q(plain), "--timeline", "--seed", "5"});
    ASSERT_EQ(uncut.exitCode, 0) << uncut.err.toStdString();
    const QJsonObject plainShow = QJsonDocument::fromJson(uncut.out).object();
    // Without beat cuts no beats are listed, and the show must still have as many slots.
    EXPECT_FALSE(plainShow.contains(QStringLiteral("beats")));
    EXPECT_EQ(plainShow["slots"].toArray().size(), cutSlots.size());
}

} // namespace
