// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/NumberText.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace capi::csv {
namespace {

// The same set as C isspace in the "C" locale, but not affected by the current locale.
bool IsCSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsHexDigit(char ch)
{
    // The cast to unsigned char keeps negative chars from reaching isxdigit.
    return std::isxdigit(static_cast<unsigned char>(ch)) != 0;
}

struct SignedText {
    bool negative = false;
    std::string_view digits;
};

SignedText SkipSpaceAndSign(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && IsCSpace(text[pos])) {
        ++pos;
    }
    SignedText result;
    // At most one sign is taken, and only after the leading whitespace.
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        result.negative = text[pos] == '-';
        ++pos;
    }
    result.digits = text.substr(pos);
    return result;
}

// The magnitude of the leading decimal digits; nullopt when there are none or it exceeds limit.
std::optional<std::uint64_t> ParseMagnitude(std::string_view digits, std::uint64_t limit)
{
    // Digits stop at the first non-digit, so "12abc" gives 12. Checking after each digit keeps the
    // value below 10·limit+10, which never overflows 64 bits for these limits.
    if (digits.empty() || !IsDigit(digits.front())) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char ch : digits) {
        if (!IsDigit(ch)) {
            break;
        }
        value = value * 10 + static_cast<std::uint64_t>(ch - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

bool StartsHexFloat(std::string_view digits)
{
    if (digits.size() < 3 || digits[0] != '0' || (digits[1] != 'x' && digits[1] != 'X')) {
        return false;
    }
    return IsHexDigit(digits[2]) || (digits[2] == '.' && digits.size() > 3 && IsHexDigit(digits[3]));
}

} // namespace

std::optional<std::int32_t> parse_int(std::string_view text)
{
    const SignedText parts = SkipSpaceAndSign(text);
    // A negative number may reach 2^31, so "-2147483648" fits while "2147483648" is rejected.
    const std::uint64_t limit = parts.negative ? 2147483648ULL : 2147483647ULL;
    const auto magnitude = ParseMagnitude(parts.digits, limit);
    if (!magnitude) {
        return std::nullopt;
    }
    const auto value = static_cast<std::int64_t>(*magnitude);
    // The magnitude is negated in 64 bits so that 2^31 does not overflow before the narrowing
    // cast.
    return static_cast<std::int32_t>(parts.negative ? -value : value);
}

std::optional<std::uint32_t> parse_uint(std::string_view text)
{
    const SignedText parts = SkipSpaceAndSign(text);
    const auto magnitude = ParseMagnitude(parts.digits, std::numeric_limits<std::uint32_t>::max());
    // "-0" is accepted as 0, while "-5" is rejected.
    if (!magnitude || (parts.negative && *magnitude != 0)) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*magnitude);
}

std::optional<float> parse_float(std::string_view text)
{
    const SignedText parts = SkipSpaceAndSign(text);
    std::string_view body = parts.digits;
    // from_chars takes a sign of its own; strtof never accepts a second one.
    if (!body.empty() && (body.front() == '-' || body.front() == '+')) {
        return std::nullopt;
    }
    auto format = std::chars_format::general;
    // from_chars in hex mode takes no "0x" prefix, so it is removed: "0x1p3" gives 8. "0xg" is not
    // treated as hex and parses as 0.
    if (StartsHexFloat(body)) {
        body.remove_prefix(2);
        format = std::chars_format::hex;
    }
    float value = 0.0F;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value, format);
    // An out-of-range value fails here, and trailing text is ignored.
    if (error != std::errc() || end == body.data()) {
        return std::nullopt;
    }
    // The sign is applied last, so "-0" gives negative zero.
    return parts.negative ? -value : value;
}

std::string format_float(float value)
{
    // FLT_MAX needs 39 digits before the point; 64 bytes always fit.
    char buffer[64];
    // The output has six fixed decimals, so 1.5F is written as "1.500000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

} // namespace capi::csv
