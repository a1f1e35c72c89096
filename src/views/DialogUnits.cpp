// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/DialogUnits.h"

#include <QWidget>

#include <cmath>

namespace Pellora::Views {

namespace {

// The number of pixels per dialog unit at 96 DPI, horizontally and vertically.
constexpr double kPixelsPerUnitX = 6.0 / 4.0;
constexpr double kPixelsPerUnitY = 13.0 / 8.0;

int Scaled(int units, double pixelsPerUnit, double dpiFactor)
{
    // lround rounds halves away from zero. For example, 369 units × 13/8 = 599.625, which becomes
    // 600.
    return static_cast<int>(std::lround(units * pixelsPerUnit * dpiFactor));
}

} // namespace

QRect DialogUnitsToPixels(QRect dialogUnits, double dpiFactor)
{
    return {Scaled(dialogUnits.x(), kPixelsPerUnitX, dpiFactor), Scaled(dialogUnits.y(), kPixelsPerUnitY, dpiFactor),
        Scaled(dialogUnits.width(), kPixelsPerUnitX, dpiFactor),
        Scaled(dialogUnits.height(), kPixelsPerUnitY, dpiFactor)};
}

void PlaceInDialogUnits(QWidget& control, QRect dialogUnits, double dpiFactor)
{
    QRect area = DialogUnitsToPixels(dialogUnits, dpiFactor);
    // The control only ever grows, to at least its minimum size hint. Its position stays at the
    // scaled rectangle.
    area.setSize(area.size().expandedTo(control.minimumSizeHint()));
    control.setGeometry(area);
}

} // namespace Pellora::Views
