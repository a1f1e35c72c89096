// SPDX-License-Identifier: GPL-3.0-or-later
// pellora-contact-sheet [OUTPUT.png [EFFECT]]
//
// Renders each photo transition (or only EFFECT, e.g. "Tile") for wide and tall test photos, in
// every motion style and direction, at enter progress 0, 0.03 (frame unfolding), 0.25, 0.5, 0.75
// and 1, at five moments of the hold and at leave progress 0.75 and 0.25, into one PNG grid
// (default contact-sheet.png). Each cell is one frame of the show's camera at 320 x 180.

#include "transitions/ColorVerticalSwipePhoto.h"
#include "transitions/ExpandingCirclePhoto2.h"
#include "transitions/FourInOnePhoto.h"
#include "transitions/NullPhoto.h"
#include "transitions/PixelAlphaStripePhoto.h"
#include "transitions/PixelCheckeredPhoto.h"
#include "transitions/PixelRevealTurningDiamondPhoto.h"
#include "transitions/PrismPhoto.h"
#include "transitions/TilePhoto.h"
#include "transitions/TintPhoto.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/GameException.h"

#include <pellora_resources.h>

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sheet has one column per Moment and one row per effect, photo set and motion. With all 11
// effects, 2 sets, 5 motions and 13 moments, it is 220 + 13 × 320 = 4380 pixels wide and 28 + 110
// × 180 = 19828 tall.
constexpr int CellWidth = 320;
constexpr int CellHeight = 180;
constexpr int LabelWidth = 220;
constexpr int HeaderHeight = 28;

using Rendering::MotionStyle;
using Rendering::PhotoAnimation;

struct Motion
{
    const char* name;
    MotionStyle style;
    // Passed unchanged to SetLeftToRight; Drop is rendered only with 0.
    int leftToRight;
};

const Motion Motions[] = {{"Drop", MotionStyle::Drop, 0}, {"Side L=0", MotionStyle::Side, 0},
    {"Side L=1", MotionStyle::Side, 1}, {"Corner L=0", MotionStyle::Corner, 0},
    {"Corner L=1", MotionStyle::Corner, 1}};

// One column: a moment of the animation, as seconds after its start for a given hold time.
struct Moment
{
    std::string label;
    // Maps the animation's hold time to seconds since its start. This matches the phase times 1,
    // hold, 1 that RenderSheet sets.
    std::function<double(float hold)> seconds;
};

std::vector<Moment> Moments()
{
    std::vector<Moment> moments;
    // 0.03 falls into the frame unfolding that precedes the photo.
    for (double p : {0.0, 0.03, 0.25, 0.5, 0.75, 1.0}) {
        // Enter lasts 1 s, so progress p is p seconds. to_string(0.03) is "0.030000" and substr(0,
        // 4) keeps "0.03"; 1.0 becomes "1.00".
        moments.push_back({"enter " + std::to_string(p).substr(0, 4), [p](float) { return p; }});
    }
    for (double f : {0.1, 0.25, 0.4, 0.55, 0.75}) {
        // With a hold of 3 s, f = 0.1 gives 1 + 0.1 × 4 = 1.4 s and f = 0.75 gives 4.0 s.
        moments.push_back({"hold " + std::to_string(f).substr(0, 4), [f](float hold) { return 1.0 + f * (hold + 1.0); }});
    }
    for (double p : {0.75, 0.25}) {
        // With a hold of 3 s, p = 0.75 gives 2 + 3 + 0.25 = 5.25 s and p = 0.25 gives 5.75 s.
        moments.push_back({"leave " + std::to_string(p).substr(0, 4), [p](float hold) { return 2.0 + hold + (1.0 - p); }});
    }
    return moments;
}

// Four coloured quadrants named by their place, a grey ramp left to right and a big letter, so that
// orientation and mirroring are plain to see.
QImage TestPhoto(int width, int height, const std::array<QColor, 4>& quadrants, const QString& letter)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int w2 = width / 2;
    const int h2 = height / 2;
    // The order is top-left, top-right, bottom-left, bottom-right, matching names and the palette
    // order. With odd sizes the right and bottom quadrants take the extra pixel.
    const QRect places[] = {{0, 0, w2, h2}, {w2, 0, width - w2, h2}, {0, h2, w2, height - h2}, {w2, h2, width - w2, height - h2}};
    const char* names[] = {"TL", "TR", "BL", "BR"};
    // The label size is a point size of height / 12, for example 100 for a 1200-pixel-high photo.
    // The centre letter later switches to a pixel size of height / 3.
    QFont font("DejaVu Sans", height / 12, QFont::Bold);
    painter.setFont(font);
    for (std::size_t i = 0; i < 4; ++i) {
        painter.fillRect(places[i], quadrants[i]);
        painter.setPen(Qt::black);
        painter.drawText(places[i].adjusted(20, 10, 0, 0), Qt::AlignLeft | Qt::AlignTop, names[i]);
    }
    QLinearGradient ramp(0, 0, width, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    // The ramp band is height / 10 tall and starts height / 20 above the middle. For a height of
    // 1200 it covers rows 540 to 659.
    painter.fillRect(QRect(0, h2 - height / 20, width, height / 10), ramp);
    font.setPixelSize(height / 3);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect(), Qt::AlignCenter, letter);
    return image;
}

class SheetRenderer
{
public:
    SheetRenderer()
        : mGame([](std::uint32_t& w, std::uint32_t& h) {
              w = CellWidth;
              h = CellHeight;
          },
              Library::TargetKind::ExportWindow)
    {
        // The camera has a 45-degree view, near and far planes at 0.01 and 1000, and an aspect
        // ratio of 320/180 ≈ 1.78. It sits 2 units along z.
        mGame.CreateSizedObjects();
        mCamera = std::make_shared<Library::PerspectiveCamera>(
            mGame, 0.01f, 1000.0f, 45.0f, static_cast<float>(CellWidth) / CellHeight);
        mCamera->SetUp();
        mCamera->SetPosition(0.0f, 0.0f, 2.0f);
        mCamera->RebuildView();
        // Geometry, shaders and the frame texture are set up once on the Game and shared by every
        // animation that Effects builds later.
        PhotoAnimation::CreateSharedGeometry(mGame);
        PhotoAnimation::CreateSharedShaders(mGame);
        mFrame.LoadFromMemory(mGame.Device(), Pellora::Resources::Find(Pellora::Resources::FrameShadow));
        PhotoAnimation::SetFrameTexture(mGame, mFrame);
        PhotoAnimation::SetFramesEnabled(mGame, true);
    }

    Library::Game& Game() { return mGame; }
    const std::shared_ptr<Library::PerspectiveCamera>& Camera() const { return mCamera; }

    std::shared_ptr<Library::TextureRes> Upload(const QImage& image)
    {
        // The texture is returned as a shared pointer, so one uploaded photo can be added to many
        // animations.
        auto texture = std::make_shared<Library::TextureRes>();
        texture->Upload(mGame.Device(), Library::FitPicture(image, 0));
        return texture;
    }

    QImage RenderAt(PhotoAnimation& animation, double seconds)
    {
        auto& context = mGame.Context();
        // Each cell is cleared to the same dark grey first, so the previous cell's frame does not
        // show through.
        context.ClearRenderTargetView(mGame.ColorView(), {0.16f, 0.17f, 0.2f, 1.0f});
        context.ClearDepthStencilView(mGame.DepthView(), Library::ClearDepth | Library::ClearStencil, 1.0f, 0);
        Library::FrameTime frameTime;
        // Only sinceStart is set; the other FrameTime fields keep their defaults.
        frameTime.sinceStart = seconds;
        animation.Render(frameTime);
        mGame.Present();
        QImage picture;
        mGame.ReadPresentedPicture([&](std::span<const std::uint8_t> pixels) {
            // This QImage constructor wraps the buffer without owning it. copy() gives the picture
            // its own pixels before the callback's span goes away.
            picture = QImage(pixels.data(), CellWidth, CellHeight, QImage::Format_RGB32).copy();
        });
        return picture;
    }

private:
    // mGame is declared first, so it is built before mCamera and mFrame, which the constructor
    // creates from it.
    Library::Game mGame;
    std::shared_ptr<Library::PerspectiveCamera> mCamera;
    Library::TextureRes mFrame;
};

struct Effect
{
    const char* name;
    // Called once per sheet row, so every row starts from a newly built animation.
    std::function<std::unique_ptr<PhotoAnimation>(SheetRenderer&)> make;
};

template <typename Transition>
std::function<std::unique_ptr<PhotoAnimation>(SheetRenderer&)> Plain()
{
    return [](SheetRenderer& r) { return std::make_unique<Transition>(r.Game(), r.Camera(), CellWidth, CellHeight); };
}

// The layout picks horizontal or vertical strips; the two Prism entries differ only in this
// argument.
std::unique_ptr<PhotoAnimation> Prism(SheetRenderer& r, const Rendering::PrismPhoto::StripLayout& layout)
{
    auto prism = std::make_unique<Rendering::PrismPhoto>(r.Game(), r.Camera(), CellWidth, CellHeight);
    prism->Configure(layout);
    return prism;
}

// Every transition as the show configures it.
std::vector<Effect> Effects()
{
    return {
        {"Tint", Plain<Rendering::TintPhoto>()},
        {"ColorVerticalSwipe",
            [](SheetRenderer& r) {
                auto swipe =
                    std::make_unique<Rendering::ColorVerticalSwipePhoto>(r.Game(), r.Camera(), CellWidth, CellHeight);
                swipe->SetWipeLeftToRight(1);
                return swipe;
            }},
        {"PixelCheckered", Plain<Rendering::PixelCheckeredPhoto>()},
        {"PixelRevealTurningDiamond", Plain<Rendering::PixelRevealTurningDiamondPhoto>()},
        {"PixelAlphaStripe", Plain<Rendering::PixelAlphaStripePhoto>()},
        {"Null", Plain<Rendering::NullPhoto>()},
        {"ExpandingCircle",
            [](SheetRenderer& r) {
                auto circle = std::make_unique<Rendering::ExpandingCirclePhoto2>(
                    r.Game(), r.Camera(), CellWidth, CellHeight, 1.0f);
                circle->SetCircles({0.25f, 0.2f, 0.0f, 0.0f});
                return circle;
            }},
        {"Tile",
            [](SheetRenderer& r) {
                auto tiles = std::make_unique<Rendering::TilePhoto>(r.Game(), r.Camera(), CellWidth, CellHeight);
                tiles->SetFlipAxis(1);
                tiles->SetStagger(0.4f);
                tiles->SetGrid(4, 4);
                return tiles;
            }},
        {"PrismHorizontal", [](SheetRenderer& r) { return Prism(r, Rendering::PrismPhoto::HorizontalStrips); }},
        {"PrismVertical", [](SheetRenderer& r) { return Prism(r, Rendering::PrismPhoto::VerticalStrips); }},
        {"FourInOne",
            [](SheetRenderer& r) {
                auto four = std::make_unique<Rendering::FourInOnePhoto>(r.Game(), r.Camera(), CellWidth, CellHeight);
                four->SetStaggeredExit(true);
                four->SetGrid(2, 2);
                return four;
            }},
    };
}

// Six photos of one orientation, lettered A to F.
struct PhotoSet
{
    const char* name;
    // Index k holds the photo lettered 'A' + k.
    std::vector<std::shared_ptr<Library::TextureRes>> photos;
};

std::vector<PhotoSet> Photos(SheetRenderer& renderer)
{
    // There are six palettes, one per photo, each in quadrant order top-left, top-right,
    // bottom-left, bottom-right.
    const std::array<std::array<QColor, 4>, 6> palettes{{
        {QColor(220, 40, 40), QColor(40, 170, 60), QColor(40, 80, 220), QColor(240, 210, 40)},
        {QColor(90, 200, 220), QColor(200, 90, 200), QColor(230, 140, 60), QColor(150, 150, 150)},
        {QColor(120, 60, 20), QColor(250, 250, 250), QColor(20, 120, 120), QColor(180, 30, 90)},
        {QColor(60, 60, 160), QColor(160, 200, 40), QColor(240, 120, 160), QColor(40, 40, 40)},
        {QColor(250, 180, 0), QColor(0, 90, 40), QColor(130, 130, 250), QColor(200, 60, 0)},
        {QColor(20, 200, 140), QColor(100, 0, 140), QColor(200, 200, 120), QColor(0, 150, 250)},
    }};
    // sets[0] holds 1600 × 1200 photos and sets[1] holds 1200 × 1600 photos; both are uploaded in
    // the same loop.
    std::vector<PhotoSet> sets{{"wide", {}}, {"tall", {}}};
    for (std::size_t k = 0; k < palettes.size(); ++k) {
        const QString letter(QChar('A' + static_cast<int>(k)));
        sets[0].photos.push_back(renderer.Upload(TestPhoto(1600, 1200, palettes[k], letter)));
        sets[1].photos.push_back(renderer.Upload(TestPhoto(1200, 1600, palettes[k], letter)));
    }
    return sets;
}

void DrawLabel(QPainter& painter, const QRect& area, const QString& text)
{
    // Labels are white text on dark grey, inset 6 pixels and wrapped to fit the box.
    painter.fillRect(area, QColor(30, 30, 30));
    painter.setPen(Qt::white);
    painter.drawText(area.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text);
}

QImage RenderSheet(SheetRenderer& renderer, const QString& only)
{
    const auto moments = Moments();
    auto effects = Effects();
    if (!only.isEmpty()) {
        // Names must match exactly. If nothing matches, rows is 0, the sheet is only the header
        // strip, and main reports the unknown name from that height.
        std::erase_if(effects, [&only](const Effect& effect) { return only != effect.name; });
    }
    const auto photos = Photos(renderer);
    const int rows = static_cast<int>(effects.size() * photos.size() * std::size(Motions));
    QImage sheet(LabelWidth + CellWidth * static_cast<int>(moments.size()), HeaderHeight + CellHeight * rows,
        QImage::Format_RGB32);
    sheet.fill(Qt::black);
    QPainter painter(&sheet);
    painter.setFont(QFont("DejaVu Sans", 11));
    for (std::size_t c = 0; c < moments.size(); ++c) {
        DrawLabel(painter, QRect(LabelWidth + CellWidth * static_cast<int>(c), 0, CellWidth, HeaderHeight),
            QString::fromStdString(moments[c].label));
    }
    int row = 0;
    for (const Effect& effect : effects) {
        for (const PhotoSet& set : photos) {
            for (const Motion& motion : Motions) {
                auto animation = effect.make(renderer);
                // The set holds six photos, so an effect's photo count must not exceed six.
                for (int k = 0; k < animation->GetPhotoCount(); ++k) {
                    animation->AddPhoto(set.photos[static_cast<std::size_t>(k)]);
                }
                // The hold time is read after SetUp, then the enter and leave phases are fixed at
                // 1 s each so that the Moment formulas are in seconds.
                animation->SetUp();
                const float hold = animation->GetHoldTime();
                animation->SetPhaseTimes(1.0f, hold, 1.0f);
                animation->SetLeftToRight(motion.leftToRight);
                animation->SetMotion(static_cast<int>(motion.style), 0.0f);
                // The post-increment places the first row at y = 28, just below the header.
                const int y = HeaderHeight + CellHeight * row++;
                DrawLabel(painter, QRect(0, y, LabelWidth, CellHeight),
                    QString("%1\n%2 photo\n%3").arg(effect.name, set.name, motion.name));
                for (std::size_t c = 0; c < moments.size(); ++c) {
                    // Each cell is a separate clear, render and read-back of the same animation at
                    // a different time.
                    const QImage cell = renderer.RenderAt(*animation, moments[c].seconds(hold));
                    painter.drawImage(LabelWidth + CellWidth * static_cast<int>(c), y, cell);
                }
            }
        }
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv)
{
    // Without a platform set, offscreen rendering lets the tool run without a display. setenv must
    // come before QGuiApplication.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QGuiApplication application(argc, argv);
    // With no arguments the sheet goes to contact-sheet.png; a second argument limits it to one
    // effect name.
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("contact-sheet.png");
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    try {
        SheetRenderer renderer;
        const QImage sheet = RenderSheet(renderer, only);
        // A height of only the header means the filter left no effect.
        if (sheet.height() <= HeaderHeight) {
            std::fprintf(stderr, "pellora-contact-sheet: no transition named %s\n", qPrintable(only));
            return 1;
        }
        if (!sheet.save(output)) {
            std::fprintf(stderr, "pellora-contact-sheet: cannot write %s\n", qPrintable(output));
            return 1;
        }
    } catch (const Library::GameException& error) {
        std::fprintf(stderr, "pellora-contact-sheet: %s\n", error.what());
        return 1;
    }
    // On success the output path is printed on stdout.
    std::printf("%s\n", qPrintable(output));
    return 0;
}
