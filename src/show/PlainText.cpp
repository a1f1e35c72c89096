// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/PlainText.h"

#include "framework/Camera.h"
#include "framework/Game.h"
#include "framework/GameException.h"
#include "show/TextLayout.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace Rendering {

namespace {

// Drawing and measuring pass the same flags and rectangle, so the measured layout matches the
// drawn one; TextDontClip lets overhanging strokes reach the mask.
constexpr int MaskFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
// The mask is opaque blue ink, and anti-aliased edges come out as partial alpha.
constexpr std::uint32_t MaskBlue = 0xFF0000FFu;
constexpr std::uint32_t ClearWhite = 0x00FFFFFFu;
constexpr std::uint32_t ClearBlack = 0x00000000u;
constexpr std::uint32_t TextPaint = 0xFFFFFFFFu;
constexpr std::uint32_t ShadowPaint = 0x64000000u;

// Both drawing and measuring pass the text through here, so they lay out the same line breaks.
QString OneLineBreak(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Coverage of the text drawn from the top-left corner, in blue with alpha as coverage.
QImage DrawMask(int textureSize, const QFont& font, const QString& text)
{
    // Throws GameException before any QPainter text call when no QGuiApplication runs.
    RequireFontDatabase();
    QImage mask(textureSize, textureSize, QImage::Format_ARGB32);
    // Pixels without ink keep alpha 0, which MeasuredSize relies on to find the inked area.
    mask.fill(Qt::transparent);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(MaskBlue));
    painter.drawText(QRectF(0, 0, textureSize, textureSize), MaskFlags, OneLineBreak(text));
    return mask;
}

QImage PaintThrough(const QImage& mask, std::uint32_t clear, std::uint32_t paint)
{
    // Same size as the mask; each pixel goes through PaintThroughMask with the given clear and
    // paint colours.
    QImage result(mask.size(), QImage::Format_ARGB32);
    for (int y = 0; y < mask.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(result.scanLine(y));
        std::transform(from, from + mask.width(), to, [&](QRgb m) { return PaintThroughMask(clear, m, paint); });
    }
    return result;
}

// The laid-out size, widened to every inked pixel so that no overhanging stroke is cut off.
QSize MeasuredSize(const QImage& mask, const QFont& font, const QString& text)
{
    const QRectF laidOut = QFontMetricsF(font).boundingRect(
        QRectF(0, 0, mask.width(), mask.height()), MaskFlags, OneLineBreak(text));
    int right = static_cast<int>(std::ceil(laidOut.right()));
    int bottom = static_cast<int>(std::ceil(laidOut.bottom()));
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        // Scans each row from the right and stops at the first inked pixel. For example, ink at x
        // = 120 on row 40, with a laid-out right edge of 118.3 (ceil 119), widens right to 121 and
        // bottom to at least 41.
        for (int x = mask.width() - 1; x >= 0; --x) {
            if (qAlpha(row[x]) != 0) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
                break;
            }
        }
    }
    // Clamped to the mask, so text laid out beyond the texture reports at most textureSize.
    return {std::clamp(right, 0, mask.width()), std::clamp(bottom, 0, mask.height())};
}

} // namespace

void RequireFontDatabase()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        throw Library::GameException("Text needs a running QGuiApplication.", Library::ResultFail);
    }
}

QFont TitleFont(const QString& family, int pixelSize)
{
    QFont font(family);
    // A pixel size below 1 is raised to 1.
    font.setPixelSize(std::max(pixelSize, 1));
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

TextBitmap MakeTextBitmap(int textureSize, const QFont& font, const QString& text)
{
    // The text mask is drawn once and used for both the measurement and the painted image.
    // MakeShadowBitmap draws its own mask again.
    const QImage mask = DrawMask(textureSize, font, text);
    const QSize size = MeasuredSize(mask, font, text);
    // The image is the full square texture; width and height give only the inked area.
    return {PaintThrough(mask, ClearWhite, TextPaint), size.width(), size.height()};
}

QImage MakeShadowBitmap(int textureSize, const QFont& font, const QString& text)
{
    return PaintThrough(DrawMask(textureSize, font, text), ClearBlack, ShadowPaint);
}

PlainText::PlainText(Library::Game& game, std::shared_ptr<Library::Camera> camera, TextBitmap text, QImage shadow)
    : DrawableGameComponent(game, std::move(camera)),
      mTextBitmap(std::move(text.image)),
      mShadowBitmap(std::move(shadow)),
      mTextWidth(text.width),
      mTextHeight(text.height),
      mTextureSize(mTextBitmap.width())
{
}

void PlainText::SetUp()
{
    auto& device = mGame->Device();
    CreateTextQuadBuffer(device, mVertexBuffer);
    // The scale follows the share of the texture width the text covers; 300 px of a 1024 px
    // texture passes 0.293. max guards against a zero-width bitmap.
    mSizeScale = FittedTextScale(static_cast<float>(mTextWidth) / static_cast<float>(std::max(mTextureSize, 1)),
        static_cast<float>(mGame->ScreenWidth()), static_cast<float>(mGame->ScreenHeight()));
    mTextTexture.CreateFromImage(device, mTextBitmap);
    mShadowTexture.CreateFromImage(device, mShadowBitmap);
    // The CPU images are dropped once uploaded, so after SetUp the textures hold the only pixels.
    mTextBitmap = {};
    mShadowBitmap = {};
    mPipeline.Create(device);
}

// Nothing before the text starts or once it has faded out; anywhere while it shows.
std::optional<Library::PixelArea> PlainText::DrawnArea(const Library::FrameTime& frameTime) const
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    const bool shows =
        t >= mStartTime && mPipeline && ComputePlainTextFrame(t - mStartTime, mDuration, mDrifting).alpha > 0.0f;
    return shows ? std::nullopt : std::optional(Library::PixelArea{});
}

void PlainText::Render(const Library::FrameTime& frameTime)
{
    const auto t = static_cast<float>(frameTime.sinceStart);
    // Also skips frames before SetUp has created the pipeline.
    if (t < mStartTime || !mPipeline) {
        return;
    }
    auto& context = mGame->Context();
    mPipeline.Begin(context);
    // The shadow goes first so the text lands on top of it.
    Draw(t, true);
    Draw(t, false);
    mPipeline.End(context);
}

void PlainText::Draw(float t, bool shadow)
{
    const TextFrame frame = ComputePlainTextFrame(t - mStartTime, mDuration, mDrifting);
    // Each of the two calls computes the frame again; once the fade reaches alpha 0 neither draws.
    if (frame.alpha <= 0.0f) {
        return;
    }
    // The shadow flag alone selects the shadow's quad, offset and texture.
    const QuadRect quad = PlainTextQuad(mTextWidth, mTextHeight, mTextureSize, mSizeScale, shadow);
    mPipeline.DrawQuad(mGame->Context(), mVertexBuffer, quad, shadow ? mShadowTexture.View : mTextTexture.View, *mCamera,
        PlainTextOffset(frame.drift, shadow), frame.alpha);
}

} // namespace Rendering
