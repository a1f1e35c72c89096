// SPDX-License-Identifier: GPL-3.0-or-later
#include "transitions/PhotoCanvasMaker.h"

#include "framework/GameException.h"
#include "framework/PictureDecoder.h"
#include "framework/WorkerPool.h"
#include "project/Paths.h"
#include "project/PictureSize.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace Rendering {

namespace {

// Result code carried by failures that have no native code of their own (E_FAIL).
constexpr std::int32_t FailureCode = static_cast<std::int32_t>(0x80004005u);

// Radius in canvas pixels of the shaded disc drawn at each corner of the framed photo; the
// gradient fades out over exactly this distance.
constexpr float CornerRadius = 100.0f;

// The path's native bytes are decoded with Qt's file-name encoding, so names outside ASCII still
// open.
QString ToQString(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

// A photo much larger than the canvas is decoded at a reduced size (within limit x limit, aspect
// kept), which is faster and keeps huge photos within the decoder's memory limit.
void RequestReducedDecode(QImageReader& reader, int limit)
{
    // Only a size the header reports can be reduced; an invalid size asks for no scaling, and the
    // decode then runs at full size. Example: stored 8000 x 6000 with limit 2048 asks for 2048 x
    // 1536.
    const QSize stored = reader.size();
    if (stored.isValid() && (stored.width() > limit || stored.height() > limit)) {
        reader.setScaledSize(stored.scaled(limit, limit, Qt::KeepAspectRatio));
    }
}

// Decodes frame 0 upright (EXIF orientation applied) as premultiplied BGRA; null when unreadable.
QImage DecodePhoto(const std::filesystem::path& path, int limit)
{
    QImageReader reader(ToQString(path));
    // Applies the EXIF orientation, so a portrait shot stored sideways comes out upright and its
    // width and height swap.
    reader.setAutoTransform(true);
    RequestReducedDecode(reader, limit);
    QImage photo = reader.read();
    // A null image goes back unconverted so the caller can test isNull() on it.
    if (photo.isNull()) {
        return photo;
    }
    // Converting here gives the same pixel format as the canvas it is drawn into.
    return photo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The size DecodePhoto gives, from the header alone; invalid when the header tells no size.
QSize DecodedPhotoSize(const std::filesystem::path& path, int limit)
{
    // Sets the reader up the same way DecodePhoto does, so the size told here matches the size a
    // later decode would give.
    QImageReader reader(ToQString(path));
    reader.setAutoTransform(true);
    RequestReducedDecode(reader, limit);
    // scaledSize() is valid only when RequestReducedDecode asked for a reduction; otherwise the
    // stored size stands.
    return Upright(reader, reader.scaledSize().isValid() ? reader.scaledSize() : reader.size());
}

// Gaussian taps for offsets -radius..radius, 2 * radius + 1 of them. With sigma = radius / 2.57,
// the window reaches about 2.57 standard deviations, where the curve is nearly zero. Example:
// radius 2 gives sigma 0.78 and normalised weights of about 0.019, 0.225, 0.513, 0.225, 0.019.
std::vector<float> BlurWeights(std::uint32_t radius)
{
    const int r = static_cast<int>(radius);
    const double sigma = r / 2.57;
    std::vector<float> weights;
    double sum = 0.0;
    for (int j = -r; j <= r; ++j) {
        const double w = std::exp(-(j * j) / (2.0 * sigma * sigma)) / (std::sqrt(2.0 * std::numbers::pi) * sigma);
        weights.push_back(static_cast<float>(w));
        sum += w;
    }
    // Normalising to a sum of 1 cancels the curve's constant factor and keeps a flat area at its
    // value.
    for (float& w : weights) {
        w = static_cast<float>(w / sum);
    }
    return weights;
}

// Blurs count pixels that lie stride words apart, starting at first.
void BlurLine(std::uint32_t* first, std::size_t count, std::size_t stride, const std::vector<float>& weights,
    std::vector<std::uint32_t>& line)
{
    // The line is copied out first, so every tap reads the unblurred value while results are
    // written back in place.
    line.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        line[i] = first[i * stride];
    }
    const auto r = static_cast<std::ptrdiff_t>(weights.size() / 2);
    const auto size = static_cast<std::ptrdiff_t>(count);
    for (std::ptrdiff_t x = 0; x < size; ++x) {
        std::array<float, 4> sums{};
        float weightSum = 0.0f;
        // Taps that fall outside the line are skipped. Example: at x = 0 with radius 2, only j =
        // 0..2 are summed, and their weights add to about 0.757.
        for (std::ptrdiff_t j = std::max(-r, -x); j <= r && x + j < size; ++j) {
            const float w = weights[static_cast<std::size_t>(j + r)];
            const std::uint32_t pixel = line[static_cast<std::size_t>(x + j)];
            for (std::size_t c = 0; c < 4; ++c) {
                // Each of the four bytes (alpha and three premultiplied colours) is summed on its
                // own.
                sums[c] += w * static_cast<float>((pixel >> (8 * c)) & 0xFFu);
            }
            weightSum += w;
        }
        std::uint32_t result = 0;
        for (std::size_t c = 0; c < 4; ++c) {
            // The small lift keeps float noise from truncating an exact channel value one step down.
            const auto value = static_cast<std::uint32_t>(sums[c] / weightSum + 1e-3f);
            // Dividing by weightSum restores an average where edge taps were dropped; the clamp
            // keeps a channel within one byte.
            result |= std::min(value, 255u) << (8 * c);
        }
        first[static_cast<std::size_t>(x) * stride] = result;
    }
}

bool EndsWith(const std::string& text, std::string_view suffix)
{
    // The length check comes first, so the subtraction cannot wrap for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const char* ContainerFormat(const std::filesystem::path& fileName)
{
    const std::string name = fileName.native();
    // The comparison is case-sensitive, so ".JPG" falls through to PNG.
    const bool jpeg = EndsWith(name, ".jpg") || EndsWith(name, ".jpeg") || EndsWith(name, ".jpg+");
    return jpeg ? "jpeg" : "png";
}

}  // namespace

unsigned PhotoCanvasMaker::UintDim() const
{
    // Zero, negative and NaN sizes all give 0; a fractional size is truncated, so 1023.9 gives
    // 1023.
    return canvasSize > 0.0f ? static_cast<unsigned>(canvasSize) : 0u;
}

void PhotoCanvasMaker::prepare()
{
    // The working canvas is created on the first call and reused afterwards.
    if (m_WicBitmap.isNull()) {
        CreateTarget();
    }
    // Records are appended to results, which is never cleared here, so a second call adds to the
    // first call's records.
    for (const auto& photoFile : photoPaths) {
        PreparedPhoto record;
        // The existence test runs first, so DrawPhoto only ever sees existing paths.
        if (IsExistingFile(FromPath(photoFile)) && DrawPhoto(photoFile, record)) {
            results.push_back(std::move(record));
        }
    }
    // With no records, the blur and the dump are both skipped.
    if (results.empty()) {
        return;
    }
    if (blurEnabled && blurRadius > 1) {
        BlurResults();
    }
    // The dump comes after the blur, so the files hold the blurred canvases.
    if (!dumpFolder.empty()) {
        DumpResults();
    }
}

void PhotoCanvasMaker::CreateTarget()
{
    // Capped at 32768 pixels per side. A dimension of 0 gives a null image, which leads to the
    // exception below.
    const int dim = static_cast<int>(std::min(UintDim(), 32768u));
    m_WicBitmap = QImage(dim, dim, QImage::Format_ARGB32_Premultiplied);
    if (m_WicBitmap.isNull()) {
        throw Library::ComException{FailureCode,
            "FactorySingleton::GetWICImagingFactory()->CreateBitmap(uintDim, uintDim, "
            "GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad, m_WicBitmap.ReleaseAndGetAddressOf())"};
    }
    m_Brush = QBrush(Qt::white);
}

bool PhotoCanvasMaker::DrawPhoto(const std::filesystem::path& photoFile, PreparedPhoto& record)
{
    // Decodes at up to twice the canvas width, so a huge photo is reduced early but still has more
    // pixels than the area it fills.
    const QImage photo = DecodePhoto(photoFile, std::max(1, 2 * m_WicBitmap.width()));
    if (photo.isNull()) {
        return false;
    }
    // Example: canvas 1024, margin 0, border 24, photo 4000 x 3000. The fit is 976 x 732, right =
    // 1024 and bottom = 780.
    const CanvasFit fit = FitPhoto(photo.size(), record);
    const float a = margin + borderWidth;
    const float fittedWidth = fit.width;
    const float fittedHeight = fit.height;
    const float right = margin + 2.0f * borderWidth + fittedWidth;
    const float bottom = margin + 2.0f * borderWidth + fittedHeight;

    // The canvas is reused, so it is cleared first; otherwise the previous photo would show around
    // a smaller one.
    m_WicBitmap.fill(Qt::transparent);
    QPainter painter(&m_WicBitmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The white rectangle covers the border and the photo area, from the margin out to right and
    // bottom.
    painter.fillRect(QRectF(margin, margin, right - margin, bottom - margin), m_Brush);
    // Scaling ahead with an area filter keeps a large photo from aliasing; the draw then places it on
    // the fractional rectangle.
    const QImage fitted = photo.scaled(std::max(1, qRound(fittedWidth)), std::max(1, qRound(fittedHeight)),
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(QRectF(a, a, fittedWidth, fittedHeight), fitted);
    // The corners are painted after the photo so the shading lies over it.
    if (cornerShading) {
        DrawShadedCorners(painter, right, bottom);
    }
    // The painter is ended before copying, so every stroke is in the pixels that get copied.
    painter.end();

    record.path = photoFile;
    // copy() gives the record its own pixels, apart from the working canvas that the next photo
    // redraws.
    record.bitmap = m_WicBitmap.copy();
    return true;
}

PhotoCanvasMaker::CanvasFit PhotoCanvasMaker::FitPhoto(QSize photo, PreparedPhoto& record) const
{
    const auto w = static_cast<float>(photo.width());
    const auto h = static_cast<float>(photo.height());
    const float a = margin + borderWidth;
    const float available = canvasSize - 2.0f * a;
    // The longer side takes all the space left inside two margins and two borders; the shorter
    // side keeps the aspect. A square photo takes the wide branch.
    const CanvasFit fit{w >= h ? available : w / h * available, w >= h ? h / w * available : available};
    // Fractions of the canvas covered by both margins, both borders and the photo. In the 4000 x
    // 3000 example, texRight = (48 + 976) / 1024 = 1 and texBottom = 780 / 1024, about 0.762.
    record.texRight = (2.0f * a + fit.width) / canvasSize;
    record.texBottom = (2.0f * a + fit.height) / canvasSize;
    return fit;
}

bool PhotoCanvasMaker::PlanPhoto(const std::filesystem::path& photoFile, PreparedPhoto& record) const
{
    if (!IsExistingFile(FromPath(photoFile))) {
        return false;
    }
    // Uses the same decode limit as DrawPhoto (twice the capped canvas dimension), so the planned
    // fit matches the drawn one.
    const QSize decoded = DecodedPhotoSize(photoFile, std::max(1, 2 * static_cast<int>(std::min(UintDim(), 32768u))));
    if (!decoded.isValid() || decoded.isEmpty()) {
        // The copy carries every setting of this maker, and prepare() on it runs the full draw,
        // including blur and dump when those are set.
        PhotoCanvasMaker single = *this;
        single.photoPaths = {photoFile};
        single.results.clear();
        single.prepare();
        if (single.results.empty()) {
            return false;
        }
        record = std::move(single.results.front());
        // The canvas pixels are dropped because a planned record carries only the path and the
        // texture range.
        record.bitmap = QImage();
        return true;
    }
    record.path = photoFile;
    FitPhoto(decoded, record);
    return true;
}

void PhotoCanvasMaker::DrawShadedCorners(QPainter& painter, float right, float bottom) const
{
    // Qt interpolates gradient stops premultiplied in the stored (gamma-encoded) values, which is
    // what a gamma 2.2 gradient does: a grey-blue of 60 % opacity at the corner fading to nothing.
    const QPointF centres[] = {{0.0, 0.0}, {0.0, bottom}, {right, bottom}, {right, 0.0}};
    // With no pen, each disc is filled without an outline.
    painter.setPen(Qt::NoPen);
    for (const QPointF& centre : centres) {
        QRadialGradient gradient(centre, CornerRadius);
        gradient.setSpread(QGradient::PadSpread);
        gradient.setColorAt(0.0, QColor::fromRgbF(0.5f, 0.5f, 0.6f, 0.6f));
        gradient.setColorAt(1.0, QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.0f));
        painter.setBrush(gradient);
        painter.drawEllipse(centre, CornerRadius, CornerRadius);
    }
}

void PhotoCanvasMaker::BlurResults()
{
    // Each task blurs only its own record's bitmap, so no two tasks write the same pixels.
    Library::ParallelForEach(results.size(), [this](std::size_t i) { GaussianBlur(results[i].bitmap, blurRadius); });
}

void PhotoCanvasMaker::DumpResults() const
{
    for (std::size_t i = 0; i < results.size(); ++i) {
        // The index follows results, not photoPaths, so a skipped photo shifts the numbers of
        // those after it.
        const std::filesystem::path name(dumpFolder.native() + "aaa" + std::to_string(i) + ".png");
        SaveBitmapToFile(results[i].bitmap, name);
    }
}

void SaveBitmapToFile(const QImage& bitmap, const std::filesystem::path& fileName)
{
    QFile file(ToQString(fileName));
    // Truncate empties an existing file before the new image is written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw Library::ComException{FailureCode,
            "SHCreateStreamOnFileEx(filename.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, "
            "FILE_ATTRIBUTE_NORMAL, TRUE, nullptr, file.GetAddressOf())"};
    }
    QImageWriter writer(&file, ContainerFormat(fileName));
    if (!writer.write(bitmap)) {
        throw Library::ComException{FailureCode, "frame->WriteSource(bitmap.Get(), nullptr)"};
    }
}

void GaussianBlur(QImage& image, std::uint32_t radius)
{
    // A null image or a radius of 1 or less returns before any conversion, so the format stays as
    // it was.
    if (radius <= 1 || image.isNull()) {
        return;
    }
    // Images that are already 32-bit are kept in their own format; all others become premultiplied
    // ARGB, so every pixel is one 32-bit word.
    if (image.depth() != 32) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    const std::vector<float> weights = BlurWeights(radius);
    const auto width = static_cast<std::size_t>(image.width());
    const auto height = static_cast<std::size_t>(image.height());
    // The stride is counted in 32-bit words from bytesPerLine, which may include row padding, so
    // columns step over whole rows.
    const std::size_t pitch = static_cast<std::size_t>(image.bytesPerLine()) / 4;
    // The non-const bits() detaches a shared QImage, so other copies of it are not blurred.
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.bits());
    std::vector<std::uint32_t> line;
    // The two one-dimensional passes (rows with stride 1, then columns with stride pitch) give the
    // two-dimensional Gaussian because the kernel is separable.
    for (std::size_t y = 0; y < height; ++y) {
        BlurLine(pixels + y * pitch, width, 1, weights, line);
    }
    for (std::size_t x = 0; x < width; ++x) {
        BlurLine(pixels + x, height, pitch, weights, line);
    }
}

}  // namespace Rendering
