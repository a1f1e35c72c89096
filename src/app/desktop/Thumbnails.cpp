// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/Thumbnails.h"

#include "project/Paths.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <filesystem>

namespace Pellora::Desktop {

namespace {

constexpr int kThumbnailSide = 98;

// Keeps the aspect ratio with the longer side at 98: 1600 x 1000 gives 98 x 61 and 1000 x 1500
// gives 65 x 98; the shorter side is at least 1.
QSize FittedSize(QSize picture)
{
    const double longer = std::max(picture.width(), picture.height());
    const double shorter = std::min(picture.width(), picture.height());
    const int other = std::max(1, static_cast<int>(kThumbnailSide / (longer / shorter)));
    return picture.width() >= picture.height() ? QSize(kThumbnailSide, other) : QSize(other, kThumbnailSide);
}

} // namespace

std::u16string ThumbnailPathFor(const std::u16string& folder, const std::u16string& photoPath)
{
    const std::filesystem::path photo = ToPath(photoPath);
    std::u16string extension = FromPath(photo.extension());
    // Only ASCII capitals are lowered, so ".JPG" and ".Jpeg" match below.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; });
    std::u16string name = FromPath(photo.filename());
    if (extension == u".jpg" || extension == u".jpeg") {
        name += u".thumbnail.jpg";
    } else if (extension == u".png") {
        name += u".thumbnail.png";
    }
    // An empty path when the two cannot be joined.
    return JoinPath(folder, name).value_or(std::u16string());
}

bool MakeThumbnail(const std::u16string& photoPath, const std::u16string& thumbnailPath)
{
    // An existing thumbnail is never remade, even when the photo has changed since.
    if (IsExistingFile(thumbnailPath)) {
        return true;
    }
    QImageReader reader(QString::fromStdU16String(photoPath));
    // Applies the orientation stored in the file, so rotated camera photos come out upright.
    reader.setAutoTransform(true);
    const QImage photo = reader.read();
    if (photo.isNull()) {
        return false;
    }
    const QSize size = FittedSize(photo.size());
    QImage thumbnail(size, QImage::Format_ARGB32);
    // JPEG has no transparency; see-through parts of a photo become white, as on the show's frame.
    thumbnail.fill(Qt::white);
    {
        // The painter ends with this block, before the image is converted and written.
        QPainter painter(&thumbnail);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), photo);
    }
    QImageWriter writer(QString::fromStdU16String(thumbnailPath), "jpeg");
    writer.setQuality(100);
    // Converting drops the alpha channel, which the white fill has already made opaque.
    return writer.write(thumbnail.convertToFormat(QImage::Format_RGB32));
}

} // namespace Pellora::Desktop
