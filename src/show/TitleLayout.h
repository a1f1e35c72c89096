// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Device-free arithmetic of the slanted 3D title: the prepared text, the glyph cells of the letter
// pictures, the letters' advances and positions, their spreading and the wipe that ends the title,
// so that it can be checked without an OpenGL context. Lengths are world units of the orthographic
// space (x from -1 to 1); r is the render height divided by the width.

#include "show/TitleGlyphs.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Rendering {

constexpr float TitleSpreadTime = 3.0f;      // seconds the letters move apart before the wipe starts
constexpr float TitleLetterZ = 0.02f;        // z of the letters; their shadows lie slightly behind
constexpr float TitleWipePenultimate = 0.1f; // width of the band the wipe fades the letters over
constexpr float TitleWipeBoost = 0.2f;       // the wipe's per-frame accelerator at its first frame

// A corner of a letter quad: where it lies, where it samples the letter picture, and where it lies
// within the letter's own cell, (0, 0) top-left to (1, 1) bottom-right.
struct LetterVertex {
    std::array<float, 4> position;
    std::array<float, 2> texcoord;
    std::array<float, 2> fullTexcoord;
};
static_assert(offsetof(LetterVertex, texcoord) == 16);
static_assert(offsetof(LetterVertex, fullTexcoord) == 24);
static_assert(sizeof(LetterVertex) == 32);

// One cell of the letter pictures, texture units.
constexpr float GlyphCellWidth = 1.0f / GlyphColumns;
constexpr float GlyphCellHeight = 1.0f / GlyphRows;

// Width of each character in cells; characters missing from it advance by the spacing alone.
using AdvanceWidths = std::map<char32_t, float>;

// Trims "\r\n\t " at both ends and writes the title in capitals, by the full Unicode case mapping
// (so "ß" becomes "SS"). The UTF-8 title is read as characters; a byte that is not UTF-8 becomes the
// replacement character.
std::u32string PrepareTitle(std::string_view title);

// Space, tab, line feed and carriage return: they take room but draw nothing.
bool IsBlankCharacter(char32_t ch);

// Whether the letter pictures hold the character.
bool HasGlyph(char32_t ch);

// The characters of the prepared text the slanted title cannot draw, each once, in order of first
// appearance; the show uses the plain title for a text that has any.
std::u32string MissingGlyphs(std::u32string_view text);

// Cell number in the letter pictures, row by row (the order of TitleGlyphs); a character without a
// glyph is drawn with the 'A' cell.
int GlyphCell(char32_t ch);

AdvanceWidths TitleAdvanceWidths();

// How far the character moves the next letter at the given extra spacing (not added for blanks).
float LetterAdvance(const AdvanceWidths& widths, char32_t ch, float spacing, float r);

// The first letter's position: it centres the first and the last letter about x = 0.
float TitleStartX(const AdvanceWidths& widths, std::u32string_view text, float spacing, float r);

// What character i of the text adds to the walking position: a blank adds a space's advance, a letter
// the advance of the character before it (the first letter: startX).
float LetterStep(const AdvanceWidths& widths, std::u32string_view text, std::size_t i, float startX, float spacing,
    float r);

// The r to lay the title out for in a frame whose height / width is frameR: frameR itself for frames
// of 4:3 and wider; for narrower ones that of a 4:3 frame, or less where the spread title would
// otherwise reach beyond 0.9 of the frame's half-width.
float TitleLayoutAspect(const AdvanceWidths& widths, std::u32string_view text, float frameR);

// The letter's quad centred on the origin, corners left-top, left-bottom, right-bottom, right-top.
std::array<LetterVertex, 4> LetterQuad(char32_t ch, float r);

// The spacing tau seconds after the title's first frame: it grows from 0 to 0.05 r over spreadTime
// and then keeps the value it had (current) outside that span.
float SpreadSpacing(float tau, float r, float spreadTime, float current);

// Opacity of the letters tau seconds after the first frame; fadeTime 0 means no fade-in.
float TitleFadeAlpha(float tau, float fadeStartAlpha, float fadeTime);

// The wipe's shader position, its accelerator and whether the title is finished.
struct WipeState {
    float swipe = 0.0f;
    float boost = TitleWipeBoost;
    bool done = false;
};

// The wipe of a frame at tau >= spreadTime. The accelerator grows per frame, so the wipe is faster
// at higher frame rates.
WipeState NextWipe(const WipeState& previous, float tau, float spreadTime, float penultimate);

// How many frames the wipe draws at a fixed frame rate, the last (fully erased) one included.
int WipeFrameCount(int framesPerSecond);

} // namespace Rendering
