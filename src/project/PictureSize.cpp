// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/PictureSize.h"

#include <QImageReader>
#include <QSize>

// Picks a power-of-two texture side from a picture's longer side (100 gives 128, 1025 or 0 gives
// 2048), and swaps a picture's width and height when the reader's orientation includes a quarter
// turn.
std::uint32_t ChooseTextureDim(std::uint32_t longerSide)
{
    if (longerSide <= 32) {
        return 2048;
    }
    for (std::uint32_t dim = 64; dim <= 1024; dim *= 2) {
        if (longerSide <= dim) {
            return dim;
        }
    }
    return 2048;
}

QSize Upright(const QImageReader& reader, QSize stored)
{
    return (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0 ? stored.transposed() : stored;
}
