// SPDX-License-Identifier: GPL-3.0-or-later
// pellora-preview-bench: the preview's frame rate while a show plays. Opens the real window at its
// own size with the given photos (in a data folder of its own), presses Play, lets the show run for
// a warm-up and then counts the pictures the preview area receives.
//
//   pellora-preview-bench SECONDS PHOTO...

#include "BenchSetup.h"
#include "app/desktop/CPelloraDlg.h"
#include "views/DXStatic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWarmUpMs = 3000;

// Runs the event loop for this long, as the window would while a show plays.
void RunEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    Bench::PrepareProcess();
    const QTemporaryDir data;
    setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    if (argc < 3 || std::atof(argv[1]) <= 0.0) {
        std::fprintf(stderr, "usage: pellora-preview-bench SECONDS PHOTO...\n");
        return 2;
    }
    QStringList photos;
    for (int i = 2; i < argc; ++i) {
        photos << QString::fromLocal8Bit(argv[i]);
    }
    Pellora::Desktop::CPelloraDlg window;
    window.show();
    window.AddPhotos(photos);
    window.Play();
    RunEvents(kWarmUpMs);
    const auto before = window.Preview()->PicturesReceived();
    QElapsedTimer timer;
    timer.start();
    RunEvents(static_cast<int>(std::atof(argv[1]) * 1000.0));
    const double seconds = static_cast<double>(timer.elapsed()) / 1000.0;
    const auto pictures = window.Preview()->PicturesReceived() - before;
    const QSize size = window.Preview()->PixelSize();
    std::printf("preview=%dx%d seconds=%.1f pictures=%lld fps=%.1f\n", size.width(), size.height(), seconds,
        static_cast<long long>(pictures), static_cast<double>(pictures) / seconds);
    return pictures > 0 ? 0 : 1;
}
