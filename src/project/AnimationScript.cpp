// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/AnimationScript.h"

#include "project/CsvStream.h"
#include "project/NumberText.h"
#include "project/TextConvert.h"

#include <pellora_resources.h>

#include <array>
#include <utility>

namespace {

// Trimmed from both ends of each key and value, so keys match even when a line ends in CR or is
// indented.
constexpr std::string_view kTrimSet = "\r\n\t ";
// Multiplies degree values into radians, so 90 becomes about 1.5708.
constexpr float kDegreesToRadians = 0.017453292F;

// A value that does not convert leaves the field at its default: "blur=abc" keeps 9. Trailing text
// after the digits is ignored, so "12px" gives 12.
void ReadInt(const std::string& value, std::int32_t& field)
{
    if (const auto number = capi::csv::parse_int(value)) {
        field = *number;
    }
}

void ReadFloat(const std::string& value, float& field)
{
    if (const auto number = capi::csv::parse_float(value)) {
        field = *number;
    }
}

// Appends the keyframe x/y/z/t when all four convert; angles arrive in degrees.
void ReadKeyFrame(const std::string& value, std::vector<KeyFrame>& list, bool isRotation)
{
    // The fields are split on '/', and the text #comma; inside a field reads back as a slash.
    capi::csv::istringstream fields(value);
    fields.set_delimiter('/', "#comma;");
    // An empty value has no line to read and adds no keyframe.
    if (!fields.read_line()) {
        return;
    }
    // All four fields must convert, or nothing is appended. "10/20/30" adds nothing because the
    // missing fourth token is empty and fails to parse. Fields past the fourth are ignored.
    std::array<float, 4> numbers{};
    for (float& number : numbers) {
        const auto parsed = capi::csv::parse_float(fields.next_token());
        if (!parsed) {
            return;
        }
        number = *parsed;
    }
    // Only x, y and z are scaled; t stays in seconds. "90/0/0/2" under rotate gives x ≈ 1.5708 and
    // t = 2.
    const float angle = isRotation ? kDegreesToRadians : 1.0F;
    list.push_back({numbers[0] * angle, numbers[1] * angle, numbers[2] * angle, numbers[3]});
}

// Keys are compared exactly and case-sensitively, and unknown keys are ignored. A repeated number
// key overwrites the earlier value, while a repeated keyframe key appends another keyframe to its
// list.
void ApplyKey(BlurPhotoAniInfo& entry, const std::string& key, const std::string& value)
{
    if (key == "comment") {
        entry.comment = value;
    } else if (key == "blur") {
        ReadInt(value, entry.blur);
    } else if (key == "dim") {
        ReadInt(value, entry.dim);
    } else if (key == "delay") {
        ReadFloat(value, entry.delay);
    } else if (key == "totaltime") {
        ReadFloat(value, entry.totaltime);
    } else if (key == "disappear") {
        ReadFloat(value, entry.disappear);
    } else if (key == "scale") {
        ReadFloat(value, entry.scale);
    } else if (key == "rotate") {
        ReadKeyFrame(value, entry.rotate, true);
    } else if (key == "translate") {
        ReadKeyFrame(value, entry.translate, false);
    } else if (key == "translate_after") {
        ReadKeyFrame(value, entry.translate_after, false);
    } else if (key == "translate_back") {
        ReadKeyFrame(value, entry.translate_back, false);
    } else if (key == "rotate_after") {
        ReadKeyFrame(value, entry.rotate_after, true);
    }
}

} // namespace

bool ParseScript(std::string_view text, AnimationScript& entries)
{
    // Any std::exception raised while reading returns false. The entries appended before it stay
    // in place.
    try {
        capi::csv::istringstream in{std::string(text)};
        // The key is the first '='-separated token, unescaped. The value is the raw rest of the
        // line, so it may itself contain '=' and is not unescaped.
        in.set_delimiter('=', "#equal;");
        while (in.read_line()) {
            const std::string key = TrimChars(in.next_token(), kTrimSet);
            const std::string value = TrimChars(in.rest_of_line(), kTrimSet);
            // Each "start" opens a fresh entry with default values, and the lines that follow fill
            // it in until the next "start".
            if (key == "start") {
                entries.push_back(std::make_shared<BlurPhotoAniInfo>());
            } else if (key != "//" && !entries.empty()) {
                ApplyKey(*entries.back(), key, value);
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

std::optional<AnimationScript> LoadScript(int number)
{
    constexpr int kFirstScript = 340;
    constexpr int kLastScript = 343;
    // The same resource table holds pictures under other numbers; only scripts may be parsed.
    const auto bytes = number >= kFirstScript && number <= kLastScript
        ? Pellora::Resources::Find(std::to_string(number))
        : std::span<const unsigned char>();
    // An empty span, whether from the range check or from the lookup, gives nullopt.
    if (bytes.empty()) {
        return std::nullopt;
    }
    AnimationScript entries;
    // The parse result is not checked, so a parse stopped by an exception still yields the entries
    // read up to that point.
    ParseScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), entries);
    return entries;
}
