// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/BackgroundPhoto.h"

#include "project/Paths.h"
#include "project/PictureSize.h"

#include <QImageReader>
#include <QString>

#include <algorithm>

BackgroundFit FitBackground(std::int32_t width, std::int32_t height)
{
    // Clamping at 0 before the unsigned cast keeps a negative side from wrapping to a huge value.
    const auto longer = static_cast<std::uint32_t>(std::max({width, height, 0}));
    const auto dim = static_cast<std::int32_t>(ChooseTextureDim(longer));
    if (width <= 0 || height <= 0) {
        return {dim, dim, dim};
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // The longer side gets the whole texture side D and the shorter side is scaled down,
    // truncated. For 4000×3000 the aspect is 4/3, giving width D and height D·0.75. A square takes
    // the second branch and gets D×D.
    if (width > height) {
        return {dim, dim, static_cast<std::int32_t>(static_cast<float>(dim) / aspect)};
    }
    return {dim, static_cast<std::int32_t>(aspect * static_cast<float>(dim)), dim};
}

PhotoInfo MakeBackgroundPhotoInfo(const std::u16string& path)
{
    PhotoInfo photo;
    photo.OrigImage = path;
    photo.Image = path;
    const FileTimeHalves written = GetFileWriteTime(path);
    photo.ModifiedLow = written.Low;
    photo.ModifiedHigh = written.High;
    // A photo turned by its EXIF orientation is fitted as it shows, not as it is stored.
    const QImageReader reader(QString::fromStdU16String(path));
    // If the upright size has a side of 0 or less, the picture gets the square fit.
    const QSize size = Upright(reader, reader.size());
    const BackgroundFit fit = FitBackground(size.width(), size.height());
    photo.Dim = fit.Dim;
    photo.Width = fit.Width;
    photo.Height = fit.Height;
    return photo;
}
