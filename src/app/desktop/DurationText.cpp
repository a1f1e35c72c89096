// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/DurationText.h"

#include "project/NumberText.h"
#include "show/Timeline.h"

#include <QStringList>

#include <algorithm>

namespace Pellora::Desktop {

namespace {

// Returned for text that is not a number and for any result of 0 seconds or less.
constexpr std::int32_t kDefaultDuration = 30;

std::optional<std::int32_t> LeadingNumber(const QString& text)
{
    return capi::csv::parse_int(text.toStdString());
}

} // namespace

std::optional<QString> DurationDisplayText(const QString& seconds)
{
    const auto value = LeadingNumber(seconds);
    if (!value) {
        return std::nullopt;
    }
    // Below a minute the plain number is shown; from 60 on it is minutes and zero-padded seconds,
    // so 59 gives "59" and 605 gives "10:05".
    if (*value < 60) {
        return QString::number(*value);
    }
    return QString::asprintf("%d:%02d", *value / 60, *value % 60);
}

std::int32_t DurationFromText(const QString& text)
{
    if (!LeadingNumber(text)) {
        return kDefaultDuration;
    }
    // Held in 64 bits so that 60 times a large minutes piece cannot overflow before the clamp
    // below.
    std::int64_t seconds = 0;
    // Empty pieces are dropped, so "1::30" reads as 1 and 30 (90 seconds); with three pieces such
    // as "1:2:30" only the last two count, giving 30 + 60 * 2 = 150.
    const QStringList pieces = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (text.contains(QLatin1Char(':')) && pieces.size() >= 2) {
        seconds = std::int64_t{LeadingNumber(pieces.back()).value_or(0)}
            + 60 * std::int64_t{LeadingNumber(pieces[pieces.size() - 2]).value_or(0)};
    } else {
        seconds = LeadingNumber(text).value_or(0);
    }
    if (seconds <= 0) {
        return kDefaultDuration;
    }
    // No show runs longer; the trackbar counts tenths of this in an int.
    return static_cast<std::int32_t>(std::min<std::int64_t>(seconds, Rendering::MaxShowDuration));
}

// Minutes do not wrap at an hour: 125 gives "02:05" and 3700 gives "61:40".
QString ClockText(std::int64_t seconds)
{
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
}

} // namespace Pellora::Desktop
