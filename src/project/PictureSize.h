// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class QImageReader;
class QSize;

// Texture side for a picture whose longer side is longerSide: the next power of two from 64 to
// 2048; pictures of at most 32 pixels, and those whose size is unknown, get 2048.
std::uint32_t ChooseTextureDim(std::uint32_t longerSide);

// The size a picture stored (or asked to be decoded) at `stored` shows at once the reader's stored
// orientation is applied: sideways photos swap width and height.
QSize Upright(const QImageReader& reader, QSize stored);
