// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Pellora::Views {

// The export dialog's texts turned into export settings. Texts that do not convert fall back to
// fixed defaults, so the dialog never hands the encoder a nonsensical value.

// "WIDTHxHEIGHT" with even sides from MinFrameSide to MaxFrameSide pixels, offered or typed by hand;
// any other text: nullopt (the project keeps its size).
inline constexpr std::int32_t MinFrameSide = 16;
inline constexpr std::int32_t MaxFrameSide = 8192;
std::optional<std::pair<std::int32_t, std::int32_t>> ResolutionFromText(const QString& text);

// The frame sizes the export dialog offers, grouped under the name of their shape.
struct FrameShape {
    QString name;
    QStringList sizes;
};
std::vector<FrameShape> OfferedFrameShapes();
// Leading decimal number; 0, negative or no number gives 30.
std::int32_t FpsFromText(const QString& text);
// "Default" and anything unknown give 0 (the encoder's choice), "1".."4" their number.
std::int32_t ThreadsFromText(const QString& text);
// 0 fastest .. 100 best quality; unknown texts give 0.
std::int32_t SpeedFromText(const QString& text);
// "Variable Bitrate" 1, "Constant Bitrate" 3, anything else ("Quality") 2.
std::int32_t RateModeFromText(const QString& text);
// Leading decimal number as strtol reads it; no number, out of range or not positive gives 4000000.
std::int32_t BitRateFromText(const QString& text);

} // namespace Pellora::Views
