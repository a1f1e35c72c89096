// SPDX-License-Identifier: GPL-3.0-or-later
#include "views/LetterboxedPhoto.h"

#include <QImageReader>
#include <QPainter>

namespace Pellora::Views {

// Fits the photo inside the control without changing its aspect ratio, centred along the axis that
// has room to spare.
PhotoPlacement FitPhoto(QSize controlSize, QSize photoSize)
{
    const int cw = controlSize.width();
    const int ch = controlSize.height();
    const int pw = photoSize.width();
    const int ph = photoSize.height();
    // A missing photo or an empty control takes the whole control area and counts as wider.
    if (pw <= 0 || ph <= 0 || cw <= 0 || ch <= 0) {
        return {true, 0, 0, cw, ch};
    }
    PhotoPlacement placement;
    // Equal aspect ratios count as wider. Example: a 200x100 control and a 400x300 photo give 2.0
    // <= 1.333, which is false, so height 100, width 133 and X (200-133)/2 = 33.
    placement.Wider = static_cast<float>(cw) / static_cast<float>(ch) <= static_cast<float>(pw) / static_cast<float>(ph);
    if (placement.Wider) {
        placement.Width = cw;
        // The float result is truncated, so the scaled side may come out a pixel short.
        placement.Height = static_cast<std::int32_t>(static_cast<float>(cw) / static_cast<float>(pw) * static_cast<float>(ph));
        placement.Y = (ch - placement.Height) / 2;
    } else {
        placement.Height = ch;
        placement.Width = static_cast<std::int32_t>(static_cast<float>(ch) / static_cast<float>(ph) * static_cast<float>(pw));
        placement.X = (cw - placement.Width) / 2;
    }
    return placement;
}

LetterboxedPicture MakeLetterboxedPicture(
    QSize controlSize, qreal devicePixelRatio, const std::u16string& photoPath, QColor fill)
{
    QImageReader reader(QString::fromStdU16String(photoPath));
    // Applies the photo's stored orientation, so the size passed to FitPhoto is the size as
    // displayed.
    reader.setAutoTransform(true);
    const QImage photo = reader.read();

    LetterboxedPicture result;
    result.Placement = FitPhoto(controlSize, photo.size());
    // The buffer is in device pixels with the ratio set, so drawing it at (0,0) in logical
    // coordinates covers the control; a failed read leaves only the fill.
    result.Picture = QImage(controlSize * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    result.Picture.setDevicePixelRatio(devicePixelRatio);
    result.Picture.fill(fill);
    if (!photo.isNull()) {
        QPainter painter(&result.Picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const PhotoPlacement& p = result.Placement;
        // The photo is smoothly pre-scaled to the target device-pixel size, then drawn into the
        // logical rectangle without further scaling.
        const QSize target = QSize(p.Width, p.Height) * devicePixelRatio;
        painter.drawImage(QRect(p.X, p.Y, p.Width, p.Height),
            photo.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return result;
}

} // namespace Pellora::Views
