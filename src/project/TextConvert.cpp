// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/TextConvert.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes cp as one to four UTF-8 bytes, chosen by the range it falls in; for example U+00E9 gives
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t cp)
{
    auto put = [&out](unsigned value) { out.push_back(static_cast<char>(value)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

// Code points above U+FFFF become a surrogate pair; for example U+1F600 minus 0x10000 is 0xF600,
// which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
void AppendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Length of the sequence a lead byte starts and the allowed range of its first continuation byte,
// which rules out overlong forms, surrogates and values above U+10FFFF. Length 0: not a lead byte.
struct LeadByte {
    int length;
    unsigned char low;
    unsigned char high;
};

// 0xC0, 0xC1 and 0xF5 to 0xFF are never lead bytes, since they could only start overlong forms or
// values above U+10FFFF.
LeadByte ClassifyLead(unsigned char byte)
{
    if (byte >= 0xC2 && byte <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    // E0 followed by 80..9F would be an overlong three-byte form, and ED followed by A0..BF would
    // encode a surrogate, so both narrow the first continuation byte.
    if (byte == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (byte == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (byte >= 0xE1 && byte <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (byte == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (byte >= 0xF1 && byte <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (byte == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {0, 0, 0};
}

// Decodes one code point at pos and advances pos past it; an invalid run (its maximal valid
// prefix) becomes a single U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    const LeadByte info = ClassifyLead(lead);
    if (info.length == 0) {
        return kReplacement;
    }
    // Keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t cp = lead & (0xFF >> (info.length + 1));
    for (int i = 1; i < info.length; ++i) {
        // A sequence cut off by the end of the text yields one U+FFFD, covering the bytes already
        // consumed.
        if (pos >= text.size()) {
            return kReplacement;
        }
        const auto byte = static_cast<unsigned char>(text[pos]);
        const unsigned char low = i == 1 ? info.low : 0x80;
        const unsigned char high = i == 1 ? info.high : 0xBF;
        // A byte out of range is not consumed, so the next call decodes it afresh; "\xE2\x82A"
        // gives U+FFFD and then 'A'.
        if (byte < low || byte > high) {
            return kReplacement;
        }
        cp = (cp << 6) | (byte & 0x3F);
        ++pos;
    }
    return cp;
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    // Each UTF-16 unit needs at least one UTF-8 byte, so this is a lower bound on the size.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Joins the pair into one code point; D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // U+1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Each UTF-8 byte yields at most one UTF-16 unit, so this reservation is always enough.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        AppendUtf16(out, DecodeUtf8(text, pos));
    }
    return out;
}

std::string TrimChars(std::string_view text, std::string_view set)
{
    const auto first = text.find_first_not_of(set);
    // Also taken for an empty text, which comes back empty.
    if (first == std::string_view::npos) {
        return std::string(text);
    }
    const auto last = text.find_last_not_of(set);
    // last is never npos here, because at least one character lies outside the set.
    return std::string(text.substr(first, last - first + 1));
}
