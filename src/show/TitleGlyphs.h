// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The characters the slanted 3D title draws, in the order of their cells in the letter pictures
// (GlyphColumns cells per row, row by row from the top-left), each with its advance in 128ths of a
// cell. The letter artwork generator (tools/artwork) draws its cells from this same table, so a
// glyph always ends before the next one begins. Letters with marks advance like their base letter.

#include <array>

namespace Rendering {

struct TitleGlyph {
    char32_t character;
    int advance; // 128ths of a cell
};

inline constexpr int GlyphColumns = 16;
inline constexpr int GlyphRows = 10;
inline constexpr int GlyphCellPixels = 128;

inline constexpr auto TitleGlyphs = std::to_array<TitleGlyph>({
    // capital letters A to Z
    {U'A', 73}, {U'B', 71}, {U'C', 72}, {U'D', 73}, {U'E', 67}, {U'F', 64}, {U'G', 71}, {U'H', 73},
    {U'I', 40}, {U'J', 61}, {U'K', 77}, {U'L', 64}, {U'M', 81}, {U'N', 73}, {U'O', 75}, {U'P', 69},
    {U'Q', 75}, {U'R', 72}, {U'S', 68}, {U'T', 68}, {U'U', 73}, {U'V', 73}, {U'W', 89}, {U'X', 73},
    {U'Y', 74}, {U'Z', 67},
    // digits 0 to 9
    {U'0', 64}, {U'1', 52}, {U'2', 65}, {U'3', 63}, {U'4', 64}, {U'5', 63}, {U'6', 64}, {U'7', 63},
    {U'8', 64}, {U'9', 64},
    // punctuation
    {U'!', 36}, {U'?', 56}, {U'.', 28}, {U',', 30}, {U'\'', 28}, {U'"', 44},
    {U'-', 36}, {U'&', 66}, {U':', 34}, {U';', 36}, {U'(', 45}, {U')', 45},
    {U'/', 46}, {U'+', 56}, {U'\u2018', 30}, {U'\u2019', 30}, {U'\u201C', 46}, {U'\u201D', 46},
    // Latin-1 capitals: ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ
    {U'\u00C0', 73}, {U'\u00C1', 73}, {U'\u00C2', 73}, {U'\u00C3', 73}, {U'\u00C4', 73}, {U'\u00C5', 73},
    {U'\u00C6', 95}, {U'\u00C7', 72}, {U'\u00C8', 67}, {U'\u00C9', 67}, {U'\u00CA', 67}, {U'\u00CB', 67},
    {U'\u00CC', 40}, {U'\u00CD', 40}, {U'\u00CE', 40}, {U'\u00CF', 40}, {U'\u00D0', 73}, {U'\u00D1', 73},
    {U'\u00D2', 75}, {U'\u00D3', 75}, {U'\u00D4', 75}, {U'\u00D5', 75}, {U'\u00D6', 75}, {U'\u00D8', 75},
    {U'\u00D9', 73}, {U'\u00DA', 73}, {U'\u00DB', 73}, {U'\u00DC', 73}, {U'\u00DD', 74}, {U'\u00DE', 69},
    // Latin Extended-A capitals: ĀĂĄĆĈĊČĎĐĒĔĖĘĚĜĞĠĢĤĦĨĪĬĮİĲĴĶĹĻĽĿŁŃŅŇŊŌŎŐŒŔŖŘŚŜŞŠŢŤŦŨŪŬŮŰŲŴŶŸŹŻŽ
    {U'\u0100', 73}, {U'\u0102', 73}, {U'\u0104', 73}, {U'\u0106', 72}, {U'\u0108', 72}, {U'\u010A', 72},
    {U'\u010C', 72}, {U'\u010E', 73}, {U'\u0110', 73}, {U'\u0112', 67}, {U'\u0114', 67}, {U'\u0116', 67},
    {U'\u0118', 67}, {U'\u011A', 67}, {U'\u011C', 71}, {U'\u011E', 71}, {U'\u0120', 71}, {U'\u0122', 71},
    {U'\u0124', 73}, {U'\u0126', 73}, {U'\u0128', 40}, {U'\u012A', 40}, {U'\u012C', 40}, {U'\u012E', 40},
    {U'\u0130', 40}, {U'\u0132', 78}, {U'\u0134', 61}, {U'\u0136', 77}, {U'\u0139', 64}, {U'\u013B', 64},
    {U'\u013D', 64}, {U'\u013F', 64}, {U'\u0141', 64}, {U'\u0143', 73}, {U'\u0145', 73}, {U'\u0147', 73},
    {U'\u014A', 73}, {U'\u014C', 75}, {U'\u014E', 75}, {U'\u0150', 75}, {U'\u0152', 93}, {U'\u0154', 72},
    {U'\u0156', 72}, {U'\u0158', 72}, {U'\u015A', 68}, {U'\u015C', 68}, {U'\u015E', 68}, {U'\u0160', 68},
    {U'\u0162', 68}, {U'\u0164', 68}, {U'\u0166', 68}, {U'\u0168', 73}, {U'\u016A', 73}, {U'\u016C', 73},
    {U'\u016E', 73}, {U'\u0170', 73}, {U'\u0172', 73}, {U'\u0174', 89}, {U'\u0176', 74}, {U'\u0178', 74},
    {U'\u0179', 67}, {U'\u017B', 67}, {U'\u017D', 67},
    // Romanian comma-below S and T, capital sharp s: ȘȚẞ
    {U'\u0218', 68}, {U'\u021A', 68}, {U'\u1E9E', 70},
});
static_assert(TitleGlyphs.size() <= GlyphColumns * GlyphRows);

} // namespace Rendering
