// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/TitleLayout.h"

#include <algorithm>

namespace Rendering {

namespace {

constexpr std::string_view TrimmedCharacters = "\r\n\t ";
constexpr int GlyphColumns = 8;
constexpr int FirstDigitCell = 26;
constexpr float CellUnits = 128.0f;   // the advance table counts 128ths of a cell
constexpr float AdvanceScale = 0.3f;  // one cell advances 0.3 r
constexpr float FullSpacing = 0.05f;  // spacing reached at the end of the spreading, times r
constexpr float WipeSlant = 0.4f;     // q = fu + 0.4 fv runs to 1.4 at a cell's bottom-right corner
constexpr float WipeBoostStep = 0.064f;
constexpr float WipeEndTolerance = 0.01f;

constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view Digits = "0123456789";
constexpr std::array<int, 26> LetterWidths = {
    73, 71, 72, 73, 67, 64, 71, 73, 40, 61, 77, 64, 81, 73, 75, 69, 75, 72, 68, 68, 73, 73, 89, 73, 74, 67};
constexpr std::array<int, 10> DigitWidths = {64, 52, 65, 63, 64, 63, 64, 63, 64, 64};
constexpr int BlankWidth = 64;

} // namespace

std::string PrepareTitle(std::string_view title)
{
    const auto first = title.find_first_not_of(TrimmedCharacters);
    if (first == std::string_view::npos) {
        return {};
    }
    std::string text(title.substr(first, title.find_last_not_of(TrimmedCharacters) - first + 1));
    std::transform(text.begin(), text.end(), text.begin(),
        [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; });
    return text;
}

bool IsBlankCharacter(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

int GlyphCell(char ch)
{
    if (ch >= 'A' && ch <= 'Z') {
        return ch - 'A';
    }
    if (ch >= '0' && ch <= '9') {
        return ch - '0' + FirstDigitCell;
    }
    return 0;
}

AdvanceWidths TitleAdvanceWidths()
{
    AdvanceWidths widths;
    for (const char blank : {' ', '\t', '\n', '\r'}) {
        widths[blank] = BlankWidth / CellUnits;
    }
    for (std::size_t i = 0; i < Letters.size(); ++i) {
        widths[Letters[i]] = static_cast<float>(LetterWidths[i]) / CellUnits;
    }
    for (std::size_t i = 0; i < Digits.size(); ++i) {
        widths[Digits[i]] = static_cast<float>(DigitWidths[i]) / CellUnits;
    }
    return widths;
}

float LetterAdvance(const AdvanceWidths& widths, char ch, float spacing, float r)
{
    const auto found = widths.find(ch);
    const float width = found == widths.end() ? 0.0f : found->second;
    const float extra = IsBlankCharacter(ch) ? 0.0f : spacing;
    return (width + extra) * AdvanceScale * r;
}

float TitleStartX(const AdvanceWidths& widths, std::string_view text, float spacing, float r)
{
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        total += LetterAdvance(widths, text[i], spacing, r);
    }
    return -0.5f * total;
}

float LetterStep(const AdvanceWidths& widths, std::string_view text, std::size_t i, float startX, float spacing,
    float r)
{
    if (IsBlankCharacter(text[i])) {
        return LetterAdvance(widths, ' ', spacing, r);
    }
    return i == 0 ? startX : LetterAdvance(widths, text[i - 1], spacing, r);
}

std::array<LetterVertex, 4> LetterQuad(char ch, float r)
{
    const float hx = 0.2f * (0.75f * r);
    const float hy = 0.2f * (r * 0.5f / 0.75f);
    const int cell = GlyphCell(ch);
    const float cu = static_cast<float>(cell % GlyphColumns) * GlyphCellSide;
    const float cv = static_cast<float>(cell / GlyphColumns) * GlyphCellSide;
    return {{
        {{-hx, hy, TitleLetterZ, 1.0f}, {cu, cv}, {0.0f, 0.0f}},
        {{-hx, -hy, TitleLetterZ, 1.0f}, {cu, cv + GlyphCellSide}, {0.0f, 1.0f}},
        {{hx, -hy, TitleLetterZ, 1.0f}, {cu + GlyphCellSide, cv + GlyphCellSide}, {1.0f, 1.0f}},
        {{hx, hy, TitleLetterZ, 1.0f}, {cu + GlyphCellSide, cv}, {1.0f, 0.0f}},
    }};
}

float SpreadSpacing(float tau, float r, float spreadTime, float current)
{
    if (tau >= 0.0f && tau <= spreadTime) {
        return r * FullSpacing * tau / spreadTime;
    }
    return current;
}

float TitleFadeAlpha(float tau, float fadeStartAlpha, float fadeTime)
{
    if (fadeTime > 0.0f && tau >= 0.0f && tau < fadeTime) {
        return (1.0f - fadeStartAlpha) * (tau / fadeTime) + fadeStartAlpha;
    }
    return 1.0f;
}

WipeState NextWipe(const WipeState& previous, float tau, float spreadTime, float penultimate)
{
    const float length = penultimate + 1.0f + WipeSlant;
    WipeState next = previous;
    if (!previous.done && previous.swipe <= length + WipeEndTolerance) {
        next.swipe = ((tau - spreadTime) / length + previous.boost) / length;
        next.boost = previous.boost + WipeBoostStep;
    } else {
        next.swipe = length;
        next.done = true;
    }
    return next;
}

int WipeFrameCount(int framesPerSecond)
{
    const float step = 1.0f / static_cast<float>(std::max(framesPerSecond, 1));
    WipeState wipe;
    int frames = 0;
    while (!wipe.done) {
        wipe = NextWipe(wipe, TitleSpreadTime + static_cast<float>(frames) * step, TitleSpreadTime,
            TitleWipePenultimate);
        ++frames;
    }
    return frames;
}

} // namespace Rendering
