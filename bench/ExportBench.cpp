// SPDX-License-Identifier: GPL-3.0-or-later
// pellora-export-bench: the measuring steps of export_bench.sh. Each step is its own process, so
// that its peak memory is its own. Figures go to stdout as "key=value" words on one line.
//
//   make-show DIR [COUNT]                  COUNT photos (12 unless given) of 4000 x 3000, 60 s of music,
//                                          a 60-second project; photos already in DIR are kept
//   export PROJECT OUT.mp4 WxH SPEED [QUALITY]
//                                          the whole export, render and encoder threads
//   dump PROJECT FRAMES.raw WxH [FRAME...] the same frames, rendered only, written raw (B, G, R, 255);
//                                          only the numbered ones (from 0, ascending) when given
//   encode PROJECT FRAMES.raw OUT.mp4 WxH SPEED [QUALITY]
//                                          the encoder alone on the dumped frames (converting them from
//                                          RGB), and on the first of them the colour conversion alone
//                                          and the copy of an NV12 frame the GPU converted instead
// QUALITY is the rate mode "Quality" setting, 0..100 (the export's default unless given).

#include "BenchSetup.h"
#include "app/render/DemoContent.h"

#include "export/ExportSession.h"
#include "export/FFmpegSupport.h"
#include "export/PlanarConversion.h"
#include "export/RenderedFrames.h"
#include "export/VideoEncoder.h"
#include "export/VideoTrack.h"
#include "project/Paths.h"
#include "project/ProjectSettings.h"

#include <QGuiApplication>
#include <QImage>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPhotos = 12;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr unsigned kShowSeconds = 60;
constexpr int kFPS = 30;
constexpr uint32_t kSeed = 1;
constexpr int kConversionFrames = 300;

using Arguments = std::vector<std::string>;

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

Export::ShowOverrides Overrides(const std::string& size)
{
    int width = 0;
    int height = 0;
    if (std::sscanf(size.c_str(), "%dx%d", &width, &height) != 2) {
        throw std::runtime_error("size must be WIDTHxHEIGHT, got " + size);
    }
    return {{{width, height}}, kFPS, kSeed};
}

Export::ExportJob Job(const std::string& project, const std::string& out, int speed, int quality)
{
    Export::ExportJob job;
    job.mProjectPath = project;
    job.mOutputPath = out;
    job.mQualityVsSpeed = speed;
    job.mQuality = quality;
    return job;
}

// The optional QUALITY argument at index.
int QualityArgument(const Arguments& args, std::size_t index)
{
    return args.size() > index ? std::stoi(args.at(index)) : Export::ExportJob::kDefaultQuality;
}

// A job with its show's format, and the show it was taken from.
std::pair<Export::ExportJob, ProjectSettings> JobAndShow(
    const std::string& project, const std::string& out, const std::string& size, int speed,
    int quality = Export::ExportJob::kDefaultQuality)
{
    std::pair<Export::ExportJob, ProjectSettings> prepared{Job(project, out, speed, quality), Export::ReadShow(project)};
    Export::ApplyShowFormat(prepared.first, prepared.second, Overrides(size));
    return prepared;
}

// Photos with fine grain on top of the painting, so that decoding them costs what a camera's does.
QImage GrainyPhoto(int index)
{
    QImage photo = Pellora::Render::PaintDemoPhoto(index, kPhotoWidth, kPhotoHeight);
    uint32_t state = 2463534242u + static_cast<uint32_t>(index);
    for (int y = 0; y < photo.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            const int grain = static_cast<int>(state % 25) - 12;
            pixel[x] = qRgb(std::clamp(qRed(pixel[x]) + grain, 0, 255), std::clamp(qGreen(pixel[x]) + grain, 0, 255),
                std::clamp(qBlue(pixel[x]) + grain, 0, 255));
        }
    }
    return photo;
}

// Painting and compressing a 12-megapixel photo takes seconds, so only the first kPhotos are
// painted; later ones are hard links to them under names of their own: the show sees (and decodes)
// each as a photo of its own, at no cost in disk space.
std::filesystem::path MakePhoto(const std::filesystem::path& folder, int index)
{
    const auto path = folder / ("photo-" + std::to_string(index) + ".jpg");
    if (std::filesystem::exists(path)) {
        return path;
    }
    if (index >= kPhotos) {
        std::filesystem::create_hard_link(MakePhoto(folder, index % kPhotos), path);
    } else if (!GrainyPhoto(index).save(QString::fromStdString(path.string()), "JPEG", 92)) {
        throw std::runtime_error("cannot write " + path.string());
    }
    return path;
}

int MakeShow(const Arguments& args)
{
    const std::filesystem::path folder = args.at(0);
    const int count = args.size() > 1 ? std::stoi(args.at(1)) : kPhotos;
    std::filesystem::create_directories(folder);
    ProjectSettings project;
    project.m_ScreenWidth = 1280;
    project.m_ScreenHeight = 720;
    project.m_FPS = kFPS;
    project.m_Duration = kShowSeconds;
    project.m_PlainTextTitle = u"Pellora Benchmark";
    for (int i = 0; i < count; ++i) {
        project.m_OrigImages.push_back(FromPath(MakePhoto(folder, i)));
        project.m_Thumbnails.emplace_back();
        project.m_Brightness.push_back(100);
    }
    Pellora::Render::WriteDemoMusic(folder / "music.wav", kShowSeconds);
    project.m_MP3 = FromPath(folder / "music.wav");
    if (!project.Save(FromPath(folder / "project.txt"))) {
        throw std::runtime_error("cannot write the project");
    }
    std::cout << (folder / "project.txt").string() << "\n";
    return 0;
}

int BenchExport(const Arguments& args)
{
    Export::ExportSession session(
        Job(args.at(0), args.at(1), std::stoi(args.at(3)), QualityArgument(args, 4)), Overrides(args.at(2)));
    session.Start();
    session.Wait();
    if (!session.Succeeded()) {
        throw std::runtime_error(session.ErrorMessage());
    }
    const Export::ExportTimings& t = session.Timings();
    const int frames = session.Progress().FramesDone;
    std::printf("frames=%d wall_s=%.2f fps=%.2f peak_mb=%.0f prepare_s=%.2f render_s=%.2f render_wait_s=%.2f "
                "photo_wait_s=%.2f encode_s=%.2f encoder_wait_s=%.2f\n",
        frames, t.mTotal, frames / t.mTotal, PeakMegabytes(), t.mPrepare, t.mRender, t.mRenderWait, t.mPhotoWait,
        t.mEncode, t.mEncoderWait);
    return 0;
}

int Dump(const Arguments& args)
{
    auto [job, show] = JobAndShow(args.at(0), args.at(1), args.at(2), 0);
    std::FILE* out = std::fopen(args.at(1).c_str(), "wb");
    if (out == nullptr) {
        throw std::runtime_error("cannot write " + args.at(1));
    }
    Export::ExportTimings timings;
    const std::atomic<bool> cancelled{false};
    Export::RenderedFrames frames(job, std::move(show), kSeed, cancelled, timings);
    Export::FrameView frame;
    const auto bytes = static_cast<std::size_t>(job.mWidth) * static_cast<std::size_t>(job.mHeight) * 4;
    std::vector<int> wanted;
    std::transform(args.begin() + 3, args.end(), std::back_inserter(wanted), [](const std::string& number) {
        return std::stoi(number);
    });
    // Dumps hold Bgr0 frames, whichever order the device reads them back in.
    std::vector<uint8_t> blueFirst(bytes);
    int count = 0;
    int index = 0;
    Export::Stopwatch watch;
    for (; frames.NextFrame(frame); ++index) {
        if (!wanted.empty() && !std::binary_search(wanted.begin(), wanted.end(), index)) {
            continue;
        }
        const uint8_t* pixels = frame.mPixels;
        if (frame.mLayout == Export::FrameLayout::Rgb0) {
            for (std::size_t at = 0; at < bytes; at += 4) {
                blueFirst[at] = pixels[at + 2];
                blueFirst[at + 1] = pixels[at + 1];
                blueFirst[at + 2] = pixels[at];
            }
            pixels = blueFirst.data();
        }
        if (std::fwrite(pixels, 1, bytes, out) != bytes) {
            break;
        }
        ++count;
    }
    frames.Stop();
    const double wall = watch.Lap();
    std::fclose(out);
    std::printf("frames=%d written=%d wall_s=%.2f prepare_s=%.2f render_s=%.2f render_fps=%.2f\n", index, count, wall,
        timings.mPrepare, timings.mRender, index / timings.mRender);
    return 0;
}

// Frames read back from a dump; the time spent reading is kept apart from the encoder's.
class DumpedFrames final : public Export::FrameSource {
public:
    DumpedFrames(const std::string& path, int width, int height)
        : mFile(std::fopen(path.c_str(), "rb"))
        , mPixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        , mStride(width * 4)
    {
        if (mFile == nullptr) {
            throw std::runtime_error("cannot read " + path);
        }
    }
    ~DumpedFrames() override { std::fclose(mFile); }
    DumpedFrames(const DumpedFrames&) = delete;
    DumpedFrames& operator=(const DumpedFrames&) = delete;

    bool NextFrame(Export::FrameView& frame) override
    {
        Export::Stopwatch watch;
        const bool read = std::fread(mPixels.data(), 1, mPixels.size(), mFile) == mPixels.size();
        mReadSeconds += watch.Lap();
        frame = {mPixels.data(), mStride, false};
        return read;
    }
    void Stop() override {}

    double mReadSeconds = 0.0;

private:
    std::FILE* mFile;
    std::vector<uint8_t> mPixels;
    int32_t mStride;
};

Export::FramePtr PlanarPicture(int width, int height)
{
    Export::FramePtr picture = Export::AllocateFrame();
    picture->format = AV_PIX_FMT_YUV420P;
    picture->width = width;
    picture->height = height;
    Export::CheckFFmpeg(av_frame_get_buffer(picture.get(), 0), "Could not allocate a frame");
    return picture;
}

// Milliseconds per frame of the encoder thread's work on a picture before encoding it, on the
// first of the dumped frames: converting an RGB picture as the video track does, and copying an
// NV12 frame the GPU converted already into the encoder's planar picture.
struct PictureWork {
    double convertMs = 0.0;
    double copyMs = 0.0;
};

PictureWork PictureWorkPerFrame(const std::string& dump, int width, int height)
{
    DumpedFrames frames(dump, width, height);
    const Export::FramePtr converted = PlanarPicture(width, height);
    const Export::FramePtr copied = PlanarPicture(width, height);
    const std::vector<uint8_t> nv12(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3 / 2, 128);
    Export::PlanarYuvConverter planar(width, height);
    PictureWork work;
    int count = 0;
    Export::FrameView frame;
    for (; count < kConversionFrames && frames.NextFrame(frame); ++count) {
        Export::Stopwatch watch;
        planar.Convert(frame.mPixels, frame.mStrideBytes, frame.mLayout, *converted);
        work.convertMs += 1000.0 * watch.Lap();
        Export::CopyNv12ToPlanar(nv12.data(), width, height, *copied);
        work.copyMs += 1000.0 * watch.Lap();
    }
    if (count > 0) {
        work.convertMs /= count;
        work.copyMs /= count;
    }
    return work;
}

int EncodeDump(const Arguments& args)
{
    const Export::ExportJob job
        = JobAndShow(args.at(0), args.at(2), args.at(3), std::stoi(args.at(4)), QualityArgument(args, 5)).first;
    Export::ExportProgress progress;
    DumpedFrames frames(args.at(1), job.mWidth, job.mHeight);
    Export::VideoEncoder encoder(job, progress);
    Export::Stopwatch watch;
    if (!encoder.Run(frames)) {
        throw std::runtime_error(encoder.ErrorMessage());
    }
    const double wall = watch.Lap();
    const double encode = wall - frames.mReadSeconds;
    const int count = progress.FramesDone;
    const PictureWork work = PictureWorkPerFrame(args.at(1), job.mWidth, job.mHeight);
    std::printf("frames=%d wall_s=%.2f read_s=%.2f encode_s=%.2f fps=%.2f peak_mb=%.0f convert_ms_per_frame=%.2f "
                "yuv_copy_ms_per_frame=%.2f\n",
        count, wall, frames.mReadSeconds, encode, count / encode, PeakMegabytes(), work.convertMs, work.copyMs);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    Bench::PrepareProcess();
    QGuiApplication app(argc, argv);
    av_log_set_level(AV_LOG_FATAL);
    const Arguments args(argv + 1, argv + argc);
    const std::string command = args.empty() ? "" : args[0];
    const Arguments rest(args.empty() ? args.end() : args.begin() + 1, args.end());
    try {
        if (command == "make-show") {
            return MakeShow(rest);
        }
        if (command == "export") {
            return BenchExport(rest);
        }
        if (command == "dump") {
            return Dump(rest);
        }
        if (command == "encode") {
            return EncodeDump(rest);
        }
    } catch (const std::exception& error) {
        std::cerr << "pellora-export-bench: " << error.what() << "\n";
        return 1;
    }
    std::cerr << "usage: pellora-export-bench make-show DIR | export PROJECT OUT.mp4 WxH SPEED [QUALITY] | dump "
                 "PROJECT FRAMES.raw WxH [FRAME...] | encode PROJECT FRAMES.raw OUT.mp4 WxH SPEED [QUALITY]\n";
    return 2;
}
