// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the built-in pictures into a folder: pellora-artwork <folder>
// or the program's icons in the desktop's hicolor layout: pellora-artwork --icons <folder>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <functional>

#include "Formulas.h"
#include "GoldFoil.h"
#include "Icon.h"
#include "Letters.h"
#include "Wood.h"

namespace {

// Describes one file to write. mQuality goes to QImage::save, where -1 picks the format's default.
// mMake builds the picture only when Write runs.
struct Output {
    const char* mFile;
    const char* mFormat;
    int mQuality;
    std::function<QImage()> mMake;
};

bool Write(const QDir& folder, const Output& output)
{
    // A null image, for example from a title font that could not load, is reported the same way as
    // a failed save. On success the path is printed on stdout.
    const QImage image = output.mMake();
    const QString path = folder.filePath(QString::fromLatin1(output.mFile));
    if (image.isNull() || !image.save(path, output.mFormat, output.mQuality)) {
        std::fprintf(stderr, "pellora-artwork: could not make %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The sizes desktops look up in the hicolor theme, from menu entries to large launchers.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

bool WriteIcons(const QDir& folder)
{
    const QString name = QStringLiteral(PELLORA_APP_ID);
    bool ok = true;
    for (const int side : kIconSizes) {
        const QString size = QStringLiteral("%1x%1").arg(side);
        const QString apps = QStringLiteral("hicolor/%1/apps").arg(size);
        // The result of mkpath is not checked; a folder that cannot be made shows up as a failed
        // save below.
        folder.mkpath(apps);
        const QString file = QStringLiteral("%1/%2.png").arg(apps, name);
        // Output holds only a const char*, so fileName must stay alive until Write returns.
        const QByteArray fileName = file.toUtf8();
        // Write is called before && ok, so every size is still attempted after an earlier one
        // fails.
        ok = Write(folder, {fileName.constData(), "PNG", -1, [side] { return Artwork::ProgramIcon(side); }}) && ok;
    }
    folder.mkpath(QStringLiteral("hicolor/scalable/apps"));
    QFile svg(folder.filePath(QStringLiteral("hicolor/scalable/apps/%1.svg").arg(name)));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(Artwork::ProgramIconSvg()) < 0) {
        std::fprintf(stderr, "pellora-artwork: could not make %s\n", qPrintable(svg.fileName()));
        return false;
    }
    std::printf("%s\n", qPrintable(svg.fileName()));
    return ok;
}

bool WritePictures(const QDir& folder)
{
    // The atlas is built once for both files. The lambdas capture it by reference, which holds
    // because they run inside this function.
    const Artwork::LetterAtlas letters = Artwork::MakeLetterAtlas();
    const Output outputs[] = {
        {"letters.png", "PNG", -1, [&letters] { return letters.mLetters; }},
        {"letter_shadows.png", "PNG", -1, [&letters] { return letters.mShadows; }},
        {"BlackWood.jpg", "JPEG", 88, Artwork::BlackWood},
        {"grey_ramp.png", "PNG", -1, Artwork::GreyRamp},
        {"frame_no_shadow.png", "PNG", -1, [] { return Artwork::FramePicture(false); }},
        {"frame_shadow.png", "PNG", -1, [] { return Artwork::FramePicture(true); }},
        {"gold_foil.jpg", "JPEG", 90, Artwork::GoldFoil},
    };
    bool ok = true;
    for (const Output& output : outputs) {
        // Each output is attempted; ok records whether any failed.
        ok = Write(folder, output) && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    // --icons counts only with exactly three arguments. A lone "pellora-artwork --icons" has argc
    // 2 and writes pictures into a folder named --icons.
    const bool icons = argc == 3 && QByteArray(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr,
            "usage: pellora-artwork <output folder>\n"
            "       pellora-artwork --icons <output folder>\n");
        return 2;
    }
    // A user's own platform choice is kept; otherwise offscreen lets the tool run without a
    // display. This must be set before QGuiApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    }
    QGuiApplication application(argc, argv);
    // The folder is the last argument in both forms.
    const char* target = argv[argc - 1];
    const QDir folder(QString::fromLocal8Bit(target));
    if (!folder.exists()) {
        std::fprintf(stderr, "pellora-artwork: no folder %s\n", target);
        return 1;
    }
    // The exit code is 0 when everything was written, 1 on any failure, and 2 for bad usage.
    return (icons ? WriteIcons(folder) : WritePictures(folder)) ? 0 : 1;
}
