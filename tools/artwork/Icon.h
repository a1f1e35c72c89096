// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace Artwork {

// The program's icon, side x side with transparency: a fan of three framed photos on the window's
// blue, with a play sign on the front photo.
QImage ProgramIcon(int side);

// The same icon as an SVG document, for the desktop's scalable icon size.
QByteArray ProgramIconSvg();

} // namespace Artwork
