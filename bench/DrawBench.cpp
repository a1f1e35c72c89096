// SPDX-License-Identifier: GPL-3.0-or-later
// pellora-draw-bench: where one exported frame's time goes on the render thread. Prepares the show
// as the export does, then for each frame runs it as the export does (timed whole, waiting for the
// driver to finish) and repeats each step on its own, again waiting for the driver after each one,
// so that work the driver defers is charged to the step that caused it.
//
//   pellora-draw-bench PROJECT WxH [FRAMES] [FIRST_SECOND] [yuv|bgrx|bgra]
//   pellora-draw-bench PROJECT WxH per-second
//
// The second form runs the whole show once, as the export does, and prints the CPU time of its
// frames for each second of the show, and what drew in the second's busiest frame: where in the
// show the cost lies, and which transition it is.
//
// The last argument is the read-back: the encoder's NV12 frame, converted on the GPU, as the
// export reads it from a hardware device for a software encoder; the colour bytes alone, as it
// reads them from the software device or for encoders that take other formats; or the opaque RGBA
// picture, as the preview reads it. By default the one the export would read on this device.

#include "BenchSetup.h"
#include "framework/DrawableGameComponent.h"
#include "framework/FrameReadBack.h"
#include "show/RenderingGame.h"

#include <QGuiApplication>

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kFPS = 30;
constexpr std::uint32_t kSeed = 1;

// Milliseconds of CPU time used by all of the process's threads so far; with the driver's own
// threads drawing, this is the figure that competes with the encoder for the cores.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Milliseconds of a step, including the driver's deferred work: wall time, and the CPU time of all
// threads, which other work on the machine inflates far less.
struct StepTime {
    double wall = 0.0;
    double cpu = 0.0;
};

StepTime TimedMs(const std::function<void()>& step)
{
    glFinish();
    const double cpuBefore = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    step();
    glFinish();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
        ProcessCpuMs() - cpuBefore};
}

std::string ReadableName(const Library::GameComponent& component)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : typeid(component).name();
}

class StepTotals {
public:
    void Add(const std::string& step, StepTime time)
    {
        Totals& totals = mSteps[step];
        totals.wall += time.wall;
        totals.cpu += time.cpu;
        ++totals.count;
    }
    void Print(int frames) const
    {
        std::printf("%-40s %8s %8s  (per frame; wall ms per run x runs)\n", "step", "wall_ms", "cpu_ms");
        for (const auto& [step, totals] : mSteps) {
            std::printf("%-40s %8.2f %8.2f  (%5.2f ms x %d)\n", step.c_str(), totals.wall / frames, totals.cpu / frames,
                totals.wall / totals.count, totals.count);
        }
    }

private:
    struct Totals {
        double wall = 0.0;
        double cpu = 0.0;
        int count = 0;
    };
    std::map<std::string, Totals> mSteps;
};

void TimeSteps(Rendering::RenderingGame& game, Library::FrameReadBack& readBack, StepTotals& totals)
{
    auto& context = game.Context();
    totals.Add("2 clear colour", TimedMs([&] { context.ClearRenderTargetView(game.ColorView(), {0, 0, 0, 1}); }));
    totals.Add("3 clear depth+stencil", TimedMs([&] {
        context.ClearDepthStencilView(game.DepthView(), Library::ClearDepth | Library::ClearStencil, 1.0f, 0);
    }));
    for (const auto& component : game.Components()) {
        auto* drawable = component->As<Library::DrawableGameComponent>();
        if (drawable != nullptr && drawable->IsShown()) {
            totals.Add("4 draw " + ReadableName(*drawable), TimedMs([&] { drawable->Render(game.GetFrameTime()); }));
        }
    }
    totals.Add("5 present (resolve)", TimedMs([&] { game.Present(); }));
    totals.Add("6 read back (convert, copy, map)", TimedMs([&] {
        readBack.Queue();
        readBack.MapOldest();
        readBack.ReleaseOldest();
    }));
}

std::unique_ptr<Rendering::RenderingGame> PreparedGame(
    const std::string& project, std::uint32_t width, std::uint32_t height)
{
    auto game = std::make_unique<Rendering::RenderingGame>(
        [width, height](std::uint32_t& w, std::uint32_t& h) {
            w = width;
            h = height;
        },
        Library::TargetKind::ExportWindow);
    game->SetSeed(kSeed);
    game->SetProjectPath(project);
    game->CreateSizedObjects();
    game->Prepare();
    game->Clock().fixedStep = 1.0 / kFPS;
    return game;
}

// The components that drew in the last frame (or may have: those that cannot tell), by name, with
// how many of each: "TintPhoto SineWave x2".
std::string DrawnComponents(Rendering::RenderingGame& game)
{
    std::map<std::string, int> shown;
    for (const auto& component : game.Components()) {
        const auto* drawable = component->As<Library::DrawableGameComponent>();
        if (drawable == nullptr || !drawable->IsShown()) {
            continue;
        }
        const std::optional<Library::DrawSignature> signature = drawable->Signature(game.GetFrameTime());
        if (!signature || !signature->empty()) {
            std::string name = ReadableName(*drawable);
            name.erase(0, name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
            ++shown[name];
        }
    }
    std::string list;
    for (const auto& [name, count] : shown) {
        list += (list.empty() ? "" : " ") + name + (count > 1 ? " x" + std::to_string(count) : "");
    }
    return list;
}

int RunPerSecond(Rendering::RenderingGame& game, Library::PictureLayout layout)
{
    Library::FrameReadBack readBack(game, 1, layout);
    const int frames = static_cast<int>(game.ShowLength() * kFPS);
    std::printf("%6s %8s %8s  %s\n", "second", "wall_ms", "cpu_ms",
        "(per frame, whole frame: run, copy, map)  what drew in the second's busiest frame");
    StepTime second;
    StepTime busiest;
    std::string busiestShown;
    for (int frame = 0; frame < frames; ++frame) {
        const StepTime time = TimedMs([&] {
            game.RunFrame();
            readBack.Queue();
            readBack.MapOldest();
            readBack.ReleaseOldest();
        });
        second.wall += time.wall;
        second.cpu += time.cpu;
        if (time.cpu >= busiest.cpu) {
            busiest = time;
            busiestShown = DrawnComponents(game);
        }
        if ((frame + 1) % kFPS == 0 || frame + 1 == frames) {
            const int count = frame % kFPS + 1;
            std::printf("%6d %8.2f %8.2f  %s\n", frame / kFPS, second.wall / count, second.cpu / count,
                busiestShown.c_str());
            second = {};
            busiest = {};
        }
    }
    game.ReleaseAll();
    return 0;
}

int Run(const std::string& project, const std::string& size, int frames, double firstSecond,
    std::optional<Library::PictureLayout> chosenLayout, bool perSecond)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (std::sscanf(size.c_str(), "%ux%u", &width, &height) != 2 || frames <= 0) {
        std::fprintf(stderr, "pellora-draw-bench: bad size or frame count\n");
        return 2;
    }
    const auto prepared = PreparedGame(project, width, height);
    auto& game = *prepared;
    const Library::PictureLayout layout = chosenLayout.value_or(
        game.Device().IsSoftware() ? Library::PictureLayout::Rgbx : Library::PictureLayout::Nv12);
    if (perSecond) {
        return RunPerSecond(game, layout);
    }
    for (int skipped = 0; skipped < static_cast<int>(firstSecond * kFPS); ++skipped) {
        game.RunFrame();
    }
    Library::FrameReadBack readBack(game, 1, layout);
    StepTotals totals;
    for (int frame = 0; frame < frames; ++frame) {
        totals.Add("1 whole frame (run, copy, map)", TimedMs([&] {
            game.RunFrame();
            readBack.Queue();
            readBack.MapOldest();
            readBack.ReleaseOldest();
        }));
        TimeSteps(game, readBack, totals);
    }
    totals.Print(frames);
    game.ReleaseAll();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    Bench::PrepareProcess();
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr,
            "usage: pellora-draw-bench PROJECT WxH [FRAMES] [FIRST_SECOND] [yuv|rgbx|bgrx|bgra]\n"
            "       pellora-draw-bench PROJECT WxH per-second\n");
        return 2;
    }
    const bool perSecond = argc == 4 && std::string(argv[3]) == "per-second";
    const int frames = argc > 3 && !perSecond ? std::atoi(argv[3]) : 60;
    const double firstSecond = argc > 4 ? std::atof(argv[4]) : 0.0;
    const std::map<std::string, Library::PictureLayout> layouts{{"yuv", Library::PictureLayout::Nv12},
        {"rgbx", Library::PictureLayout::Rgbx}, {"bgrx", Library::PictureLayout::Bgrx},
        {"bgra", Library::PictureLayout::Bgra}};
    std::optional<Library::PictureLayout> layout;
    if (argc > 5) {
        const auto named = layouts.find(argv[5]);
        if (named == layouts.end()) {
            std::fprintf(stderr, "pellora-draw-bench: the read-back is yuv, rgbx, bgrx or bgra\n");
            return 2;
        }
        layout = named->second;
    }
    return Run(argv[1], argv[2], frames, firstSecond, layout, perSecond);
}
