// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace Artwork {

// The two atlases of the slanted title: cells of 128 pixels holding the characters of
// Rendering::TitleGlyphs in order, row by row, the rest transparent.
struct LetterAtlas {
    QImage mLetters; // extruded block letters, pink face and purple sides, straight alpha
    QImage mShadows; // silhouettes of the same letters, every covered pixel black with alpha 60
};

// Needs a QGuiApplication (fonts). Returns null images when the title font cannot be loaded.
LetterAtlas MakeLetterAtlas();

} // namespace Artwork
