// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/TitleLayout.h"

#include "transitions/FrameShape.h"

#include <QString>

#include <algorithm>

namespace Rendering {

namespace {

// The same four characters that IsBlankCharacter counts as blank.
constexpr std::u32string_view TrimmedCharacters = U"\r\n\t ";
constexpr float CellUnits = 128.0f;   // the advance table counts 128ths of a cell
constexpr float AdvanceScale = 0.3f;  // one cell advances 0.3 r
constexpr float FullSpacing = 0.05f;  // spacing reached at the end of the spreading, times r
constexpr float WipeSlant = 0.4f;     // q = fu + 0.4 fv runs to 1.4 at a cell's bottom-right corner
constexpr float WipeBoostStep = 0.064f;
constexpr float WipeEndTolerance = 0.01f;
// Blanks advance half a cell (64 / 128).
constexpr int BlankWidth = 64;
constexpr float TitleFitHalfWidth = 0.9f;
constexpr int TitleFitSteps = 24;

// Half the width of a letter quad.
float LetterHalfWidth(float r)
{
    // This is 0.15 r.
    return 0.2f * (0.75f * r);
}

// Half the width of the title at its full spreading, laid out for r.
float SpreadTitleHalfWidth(const AdvanceWidths& widths, std::u32string_view text, float r)
{
    // TitleStartX is minus half the distance between the first and the last letter centres. Adding
    // half a letter gives the outer edge.
    return LetterHalfWidth(r) - TitleStartX(widths, text, FullSpacing * r, r);
}

// Linear search of the glyph table; nullptr when the character is absent.
const TitleGlyph* FindGlyph(char32_t ch)
{
    const auto found =
        std::find_if(TitleGlyphs.begin(), TitleGlyphs.end(), [ch](const TitleGlyph& glyph) { return glyph.character == ch; });
    return found == TitleGlyphs.end() ? nullptr : &*found;
}

} // namespace

std::u32string PrepareTitle(std::string_view title)
{
    const std::u32string characters = QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()))
                                          .toUpper()
                                          .toStdU32String();
    // An empty title, or one made only of trimmed characters, yields an empty string. Example: "
    // hi\n" becomes "HI".
    const auto first = characters.find_first_not_of(TrimmedCharacters);
    if (first == std::u32string::npos) {
        return {};
    }
    return characters.substr(first, characters.find_last_not_of(TrimmedCharacters) - first + 1);
}

bool IsBlankCharacter(char32_t ch)
{
    return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r';
}

bool HasGlyph(char32_t ch)
{
    return FindGlyph(ch) != nullptr;
}

// Blanks never count as missing. Example: "AB~~" yields "~" once, because '~' has no glyph.
std::u32string MissingGlyphs(std::u32string_view text)
{
    std::u32string missing;
    for (const char32_t ch : text) {
        if (!IsBlankCharacter(ch) && !HasGlyph(ch) && missing.find(ch) == std::u32string::npos) {
            missing += ch;
        }
    }
    return missing;
}

int GlyphCell(char32_t ch)
{
    const TitleGlyph* glyph = FindGlyph(ch);
    // The table index is the cell. A missing glyph gets cell 0, which is 'A'.
    return glyph == nullptr ? 0 : static_cast<int>(glyph - TitleGlyphs.data());
}

AdvanceWidths TitleAdvanceWidths()
{
    AdvanceWidths widths;
    for (const char32_t blank : {U' ', U'\t', U'\n', U'\r'}) {
        widths[blank] = BlankWidth / CellUnits;
    }
    for (const TitleGlyph& glyph : TitleGlyphs) {
        // Example: 'A' advances 73 / 128 ≈ 0.57 cell.
        widths[glyph.character] = static_cast<float>(glyph.advance) / CellUnits;
    }
    return widths;
}

float LetterAdvance(const AdvanceWidths& widths, char32_t ch, float spacing, float r)
{
    const auto found = widths.find(ch);
    const float width = found == widths.end() ? 0.0f : found->second;
    const float extra = IsBlankCharacter(ch) ? 0.0f : spacing;
    // A character missing from the widths still advances by the spacing unless it is blank.
    // Example: 'A' at spacing 0 and r 0.75 gives 0.57 × 0.3 × 0.75 ≈ 0.128.
    return (width + extra) * AdvanceScale * r;
}

float TitleStartX(const AdvanceWidths& widths, std::u32string_view text, float spacing, float r)
{
    float total = 0.0f;
    // The last character's advance is left out because nothing follows it. Titles of zero or one
    // character give 0.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        total += LetterAdvance(widths, text[i], spacing, r);
    }
    return -0.5f * total;
}

float LetterStep(const AdvanceWidths& widths, std::u32string_view text, std::size_t i, float startX, float spacing,
    float r)
{
    // Precondition: i < text.size(). Every blank steps by a space's advance, which equals the
    // blank width of tab and line breaks too.
    if (IsBlankCharacter(text[i])) {
        return LetterAdvance(widths, U' ', spacing, r);
    }
    return i == 0 ? startX : LetterAdvance(widths, text[i - 1], spacing, r);
}

// ComposedAspect is the width-to-height ratio of the composed frame, so composedR is its r. Wider
// frames (frameR ≤ composedR) keep their own r.
float TitleLayoutAspect(const AdvanceWidths& widths, std::u32string_view text, float frameR)
{
    const float composedR = 1.0f / ComposedAspect;
    if (frameR <= composedR) {
        return frameR;
    }
    // The title's width grows with r, so the largest r that fits is found by halving.
    float fits = 0.0f;
    float tooWide = composedR;
    if (SpreadTitleHalfWidth(widths, text, tooWide) <= TitleFitHalfWidth) {
        return composedR;
    }
    // Bisection on [0, composedR]: each step halves the interval and moves whichever bound the
    // test selects. The result is the last r that fitted, or 0 if none did.
    for (int step = 0; step < TitleFitSteps; ++step) {
        const float middle = 0.5f * (fits + tooWide);
        (SpreadTitleHalfWidth(widths, text, middle) <= TitleFitHalfWidth ? fits : tooWide) = middle;
    }
    return fits;
}

std::array<LetterVertex, 4> LetterQuad(char32_t ch, float r)
{
    const float hx = LetterHalfWidth(r);
    // About 0.133 r, so a quad's height is 8/9 of its width.
    const float hy = 0.2f * (r * 0.5f / 0.75f);
    const int cell = GlyphCell(ch);
    const float cu = static_cast<float>(cell % GlyphColumns) * GlyphCellWidth;
    // Example: cell 17 is column 1, row 1, so cu = 1/16 and cv = 1/10.
    const float cv = static_cast<float>(cell / GlyphColumns) * GlyphCellHeight;
    const float right = cu + GlyphCellWidth;
    const float bottom = cv + GlyphCellHeight;
    return {{
        {{-hx, hy, TitleLetterZ, 1.0f}, {cu, cv}, {0.0f, 0.0f}},
        {{-hx, -hy, TitleLetterZ, 1.0f}, {cu, bottom}, {0.0f, 1.0f}},
        {{hx, -hy, TitleLetterZ, 1.0f}, {right, bottom}, {1.0f, 1.0f}},
        {{hx, hy, TitleLetterZ, 1.0f}, {right, cv}, {1.0f, 0.0f}},
    }};
}

float SpreadSpacing(float tau, float r, float spreadTime, float current)
{
    if (tau >= 0.0f && tau <= spreadTime) {
        // Example: tau 1.5 with spreadTime 3 and r 0.75 gives 0.75 × 0.05 × 0.5 = 0.01875.
        return r * FullSpacing * tau / spreadTime;
    }
    return current;
}

float TitleFadeAlpha(float tau, float fadeStartAlpha, float fadeTime)
{
    if (fadeTime > 0.0f && tau >= 0.0f && tau < fadeTime) {
        // Linear from fadeStartAlpha to 1. Example: start 0.2, fadeTime 2 and tau 1 give 0.6.
        return (1.0f - fadeStartAlpha) * (tau / fadeTime) + fadeStartAlpha;
    }
    return 1.0f;
}

WipeState NextWipe(const WipeState& previous, float tau, float spreadTime, float penultimate)
{
    // With TitleWipePenultimate this is 0.1 + 1 + 0.4 = 1.5.
    const float length = penultimate + 1.0f + WipeSlant;
    WipeState next = previous;
    // The check reads the previous swipe, so one frame is computed past the end before the wipe is
    // clamped and marked done.
    if (!previous.done && previous.swipe <= length + WipeEndTolerance) {
        next.swipe = ((tau - spreadTime) / length + previous.boost) / length;
        next.boost = previous.boost + WipeBoostStep;
    } else {
        next.swipe = length;
        next.done = true;
    }
    return next;
}

// Replays NextWipe frame by frame from the end of the spreading; rates below 1 count as 1.
// Example: at 30 fps the swipe first exceeds 1.51 at frame 24, frame 25 is the done frame, and the
// result is 26.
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
