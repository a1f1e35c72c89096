// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/EncoderSettings.h"

#include "project/NumberText.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>

namespace Pellora::Views {

namespace {

// Hands the whole text to parse_int; an empty optional means no number was read, and each caller
// maps that to its own default.
std::optional<std::int32_t> LeadingNumber(const QString& text)
{
    return capi::csv::parse_int(text.toStdString());
}

struct NamedValue {
    const char* text;
    std::int32_t value;
};

// Linear search for an exact, case-sensitive match with the untranslated table texts; the first
// matching entry wins. Example: "3" in the thread table gives 3, while "Three" gives otherwise.
std::int32_t Lookup(const QString& text, const auto& table, std::int32_t otherwise)
{
    for (const NamedValue& entry : table) {
        if (text == QLatin1String(entry.text)) {
            return entry.value;
        }
    }
    return otherwise;
}

} // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> ResolutionFromText(const QString& text)
{
    // Static, so the pattern is compiled once. It takes one to five digits per side, with spaces
    // allowed around either number and the x, so " 1920 X 1080 " matches but "1920x1080p" does
    // not.
    static const QRegularExpression size(QStringLiteral("^\\s*(\\d{1,5})\\s*[xX]\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // toInt cannot overflow because at most five digits are captured; the range check below
    // rejects sides such as 99999.
    const std::int32_t width = match.captured(1).toInt();
    const std::int32_t height = match.captured(2).toInt();
    // Both sides must be even and in range: 1921x1080 gives nullopt, as do 8x8 (below
    // MinFrameSide) and 10000x10000 (above MaxFrameSide).
    const auto fits = [](std::int32_t side) { return side % 2 == 0 && side >= MinFrameSide && side <= MaxFrameSide; };
    if (!fits(width) || !fits(height)) {
        return std::nullopt;
    }
    return std::pair{width, height};
}

std::vector<FrameShape> OfferedFrameShapes()
{
    // Only the shape names are translated; the sizes stay plain "WIDTHxHEIGHT" text so that every
    // offered entry passes ResolutionFromText.
    return {
        {QCoreApplication::translate("EncoderSettings", "16:9 wide"),
            {QStringLiteral("1280x720"), QStringLiteral("1920x1080"), QStringLiteral("2560x1440"),
                QStringLiteral("3840x2160")}},
        {QCoreApplication::translate("EncoderSettings", "9:16 portrait"),
            {QStringLiteral("720x1280"), QStringLiteral("1080x1920")}},
        {QCoreApplication::translate("EncoderSettings", "1:1 square"), {QStringLiteral("1080x1080")}},
        {QCoreApplication::translate("EncoderSettings", "4:5 portrait"), {QStringLiteral("1080x1350")}},
        {QCoreApplication::translate("EncoderSettings", "4:3"), {QStringLiteral("1024x768"), QStringLiteral("1440x1080")}},
    };
}

std::int32_t FpsFromText(const QString& text)
{
    // A value of 0 or below, or no value at all, becomes 30.
    const std::int32_t fps = LeadingNumber(text).value_or(0);
    return fps > 0 ? fps : 30;
}

std::int32_t ThreadsFromText(const QString& text)
{
    static constexpr std::array<NamedValue, 5> kThreads{{{"Default", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}}};
    return Lookup(text, kThreads, 0);
}

std::int32_t SpeedFromText(const QString& text)
{
    // Values run from 0 to 100 in steps of 20, with the equal choice at 50; a text that matches
    // none, such as a translated label, gives 0, the fastest setting.
    static constexpr std::array<NamedValue, 7> kSpeeds{{
        {"Equal Speed/Quality", 50},
        {"Fastest Speed", 0},
        {"Faster Speed", 20},
        {"Fast Speed", 40},
        {"Good Quality", 60},
        {"Better Quality", 80},
        {"Best Quality", 100},
    }};
    return Lookup(text, kSpeeds, 0);
}

std::int32_t RateModeFromText(const QString& text)
{
    // Only two names are listed; every other text, the quality mode included, reaches 2 through
    // the fallback.
    static constexpr std::array<NamedValue, 2> kModes{{{"Variable Bitrate", 1}, {"Constant Bitrate", 3}}};
    return Lookup(text, kModes, 2);
}

std::int32_t BitRateFromText(const QString& text)
{
    const std::int32_t rate = LeadingNumber(text).value_or(0);
    return rate > 0 ? rate : 4000000;
}

} // namespace Pellora::Views
