// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/TextLayout.h"

#include "transitions/FrameShape.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

namespace Rendering {

namespace {

constexpr float ShadowShift = 0.02f;
constexpr float TextFitShare = 0.9f; // of a narrow frame's half-width
constexpr float ShadowDrift = 0.01f; // extra distance of the title's shadow from its text
// Screens narrower than 1281 pixels get 1024-pixel text bitmaps; wider ones get 2048.
constexpr int SmallTexture = 1024;
constexpr int LargeTexture = 2048;
constexpr int LargeTextureFrom = 1281; // screen width
constexpr int WideScreen = 1920;
constexpr float CreditLead = 0.4f;     // seconds after the credit collage's start
constexpr float CreditStep = 2.4f;     // script seconds between the credit collage's photos
constexpr float FirstCreditSpan = 2.0f;
constexpr float CreditSpan = 2.4f;

} // namespace

// With duration 1.71, the fade starts at 1.51. At 0.755 s the drift is 0.5 × 0.005 = 0.0025. At
// 1.61 s the text is 0.1 s into its fade, so alpha is 0.5. From 1.71 s on, alpha is 0.
TextFrame ComputePlainTextFrame(float elapsed, float duration, bool drifting)
{
    const float fadeStart = duration - TextFadeSeconds;
    TextFrame frame;
    if (elapsed < fadeStart) {
        frame.drift = drifting ? elapsed / fadeStart * TitleDriftLimit : 0.0f;
        return frame;
    }
    // A text that starts fading at once never drifted; one that did holds its full drift, whether
    // or not a frame was drawn just before the fade.
    frame.drift = drifting && fadeStart > 0.0f ? TitleDriftLimit : 0.0f;
    const float fading = elapsed - fadeStart;
    frame.alpha = fading >= TextFadeSeconds ? 0.0f : 1.0f - fading / TextFadeSeconds;
    return frame;
}

// Texture pixels map to world units as 2 × sizeScale / textureSize. For example, text 512 pixels
// wide in a 1024 texture at scale 1 spans x from -0.5 to 0.5 and u from 0 to 0.5. A texture size
// below 1 is treated as 1.
QuadRect PlainTextQuad(int textWidth, int textHeight, int textureSize, float sizeScale, bool shadow)
{
    const auto t = static_cast<float>(std::max(textureSize, 1));
    const float w = 2.0f * sizeScale * static_cast<float>(textWidth) / t;
    const float h = 2.0f * sizeScale * static_cast<float>(textHeight) / t;
    const float dx = shadow ? ShadowShift : 0.0f;
    const float dy = shadow ? -ShadowShift : 0.0f;
    return {-w / 2.0f + dx, w / 2.0f + dx, -h / 2.0f + dy, h / 2.0f + dy, 0.0f,
        static_cast<float>(textWidth) / t, 0.0f, static_cast<float>(textHeight) / t};
}

float FittedTextScale(float halfWidth, float screenWidth, float screenHeight)
{
    // The negated test also returns 1 for a NaN half-width.
    if (NarrowFrameStretch(screenWidth, screenHeight) == 1.0f || !(halfWidth > 0.0f)) {
        return 1.0f;
    }
    // Room is 0.9 of the view's half-width at the text's distance from the camera. With a room of
    // 0.9 and a half-width of 1.2, the scale is 0.75.
    const float room = TextFitShare * ShowViewHalfSize(screenWidth, screenHeight, ShowCameraDistance - TextDepth)[0];
    return std::min(1.0f, room / halfWidth);
}

// The text moves left and up while its shadow moves right and down, 0.01 further, so the two
// separate diagonally as the drift grows.
std::array<float, 2> PlainTextOffset(float drift, bool shadow)
{
    if (shadow) {
        return {drift + ShadowDrift, -(drift + ShadowDrift)};
    }
    return {-drift, drift};
}

bool CreditDrawn(float t, float startTime, float endTime)
{
    return t >= startTime && t <= endTime;
}

float CreditDrift(float t, float startTime, float endTime, bool drifting)
{
    const float span = endTime - startTime;
    // A zero or negative span returns no drift instead of dividing by it. The clamp holds the
    // drift at 0 before the start and at the limit after the end.
    if (!drifting || span <= 0.0f) {
        return 0.0f;
    }
    return std::clamp((t - startTime) / span, 0.0f, 1.0f) * CreditDriftLimit;
}

std::vector<QuadRect> CreditLineQuads(std::span<const std::array<float, 2>> lineSizes, int textureSize, float sizeScale)
{
    const auto t = static_cast<float>(std::max(textureSize, 1));
    const float blockHeight = std::accumulate(
        lineSizes.begin(), lineSizes.end(), 0.0f, [](float sum, const std::array<float, 2>& size) { return sum + size[1]; });
    float cursor = sizeScale * blockHeight / t;
    float vCursor = 0.0f;
    std::vector<QuadRect> quads;
    quads.reserve(lineSizes.size());
    for (const auto& [width, height] : lineSizes) {
        const float top = cursor;
        cursor = top - 2.0f * sizeScale * height / t;
        const float halfWidth = sizeScale * width / t;
        quads.push_back({-halfWidth, halfWidth, cursor, top, 0.0f, width / t, vCursor, vCursor + height / t});
        vCursor += height / t;
    }
    return quads;
}

std::array<float, 2> CreditLineOffset(std::size_t line, float drift, bool shadow, std::array<float, 2> shadowOffset)
{
    const float x = line == 0 ? drift : -drift;
    return shadow ? std::array<float, 2>{x + shadowOffset[0], shadowOffset[1]} : std::array<float, 2>{x, 0.0f};
}

std::vector<QString> SplitCreditLines(const QString& text)
{
    // Qt's split always returns at least one piece, so back() has something to read. Empty text
    // gives no lines, "a\n" gives one line, and "a\n\nb" gives three.
    auto pieces = text.split(QChar(u'\n'));
    if (pieces.back().isEmpty()) {
        pieces.removeLast();
    }
    return {pieces.begin(), pieces.end()};
}

std::uint32_t PaintThroughMask(std::uint32_t result, std::uint32_t mask, std::uint32_t paint)
{
    // A pixel whose mask blue is 0 is returned unchanged, whatever the mask's alpha.
    if ((mask & 0xFFu) == 0) {
        return result;
    }
    const std::uint32_t v = mask >> 24;
    std::uint32_t mixed = (paint >> 24) * v / 255 << 24;
    for (const int shift : {16, 8, 0}) {
        const std::uint32_t r = (result >> shift) & 0xFFu;
        const std::uint32_t p = (paint >> shift) & 0xFFu;
        // The colour channels divide by 256. With full coverage (v 255), a paint channel of 200
        // over a result of 0 gives 199.
        mixed |= ((r * (255 - v) + p * v) / 256) << shift;
    }
    return mixed;
}

int TextTextureSize(int screenWidth)
{
    return screenWidth < LargeTextureFrom ? SmallTexture : LargeTexture;
}

// Widths of 1920 and above get 152 pixels. Widths from 1001 to 1280 get 104. All other widths,
// including 1281 to 1919, get 88.
int TitleFontPixels(int screenWidth)
{
    if (screenWidth >= WideScreen) {
        return 152;
    }
    return screenWidth >= 1001 && screenWidth <= 1280 ? 104 : 88;
}

QString TitleFontFamily(bool plainFontAvailable)
{
    const QString family = plainFontAvailable ? QStringLiteral("Brush Script MT") : QStringLiteral("Cambria");
    return family.section(QChar(u'('), 0, 0).trimmed();
}

CreditFontPixels CreditFontSizes(int screenWidth)
{
    // Below 1920 pixels the sizes are 48 and 84; from 1920 up they are 96 and 168.
    const float k = screenWidth < WideScreen ? 1.2f : 2.4f;
    return {40.0f * k, 70.0f * k};
}

CreditBlockLayout CreditBlock(std::size_t block, float showLength, float collageTimeScale)
{
    static constexpr std::array<std::array<float, 2>, MaxCreditBlocks> positions = {{{0.5f, 0.2f}, {-0.5f, -0.2f}, {0.5f, 0.2f}}};
    static constexpr std::array<std::array<float, 2>, MaxCreditBlocks> shadows = {{{-0.01f, -0.01f}, {0.01f, -0.01f}, {-0.01f, -0.01f}}};
    // Block numbers beyond 2 reuse the timing and layout of block 2.
    const std::size_t k = std::min(block, MaxCreditBlocks - 1);
    CreditBlockLayout layout;
    // With a show length of 60 and a time scale of 1.5, block 0 shows from 60.4 to 62.4, and block
    // 1 from 60 + 0.4 + 2.4 × 1.5 = 64.0 to 66.4.
    layout.startTime = showLength + CreditLead + CreditStep * static_cast<float>(k) * collageTimeScale;
    layout.endTime = layout.startTime + (k == 0 ? FirstCreditSpan : CreditSpan);
    layout.position = positions[k];
    layout.shadowOffset = shadows[k];
    return layout;
}

} // namespace Rendering
