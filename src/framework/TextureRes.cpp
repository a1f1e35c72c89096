// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/TextureRes.h"

#include "framework/GameException.h"

#include <QImage>

namespace Library
{
// Every loader starts here, so a failed load leaves an empty path, no view, Dim 0 and zero sizes.
void TextureRes::Clear()
{
    Path.clear();
    View = ShaderResourceView();
    Dim = 0;
    SetSize(0, 0);
}

void TextureRes::Describe(
    const std::filesystem::path& path, std::uint32_t dim, std::uint32_t width, std::uint32_t height)
{
    // Clear also lets go of any view, so a described record draws nothing until pixels are
    // uploaded.
    Clear();
    Path = path;
    Dim = dim;
    SetSize(width, height);
}

// Keeps the float copies in step with the integer sizes.
void TextureRes::SetSize(std::uint32_t width, std::uint32_t height)
{
    Width = width;
    Height = height;
    FloatWidth = static_cast<float>(width);
    FloatHeight = static_cast<float>(height);
}

bool TextureRes::UploadPixels(GraphicsDevice& device, const void* pixels, std::uint32_t rowPitch, std::uint32_t width,
    std::uint32_t height, MipChain mips)
{
    Texture2DDesc desc;
    desc.Width = width;
    desc.Height = height;
    desc.Format = Format::B8G8R8A8UNorm;
    desc.BindFlags = BindShaderResource;
    desc.MipLevels = mips == MipChain::Full ? 0 : 1;
    const SubresourceData initial{pixels, rowPitch};
    std::shared_ptr<Texture2D> texture;
    // On either failure, View is left as the caller's Clear left it, and the local texture is
    // released.
    if (device.CreateTexture2D(desc, &initial, texture).Failed()) {
        return false;
    }
    // The view keeps the texture alive once the local pointer goes out of scope.
    return !device.CreateShaderResourceView(texture, View).Failed();
}

void TextureRes::LoadFromFile(GraphicsDevice& device, const std::filesystem::path& path, std::uint32_t& dim,
    std::uint32_t& imageWidth, std::uint32_t& imageHeight)
{
    // imageWidth and imageHeight are written even when decoding fails, while dim changes only when
    // a picture came out.
    const DecodedPicture picture = DecodePicture(path, dim);
    imageWidth = picture.imageWidth;
    imageHeight = picture.imageHeight;
    if (!picture.Empty()) {
        dim = picture.dim;
    }
    Upload(device, picture);
}

void TextureRes::Upload(GraphicsDevice& device, const DecodedPicture& picture, MipChain mips)
{
    Clear();
    if (picture.Empty()
        || !UploadPixels(device, picture.pixels.data(), picture.dim * 4, picture.dim, picture.dim, mips)) {
        return;
    }
    Path = picture.path;
    Dim = picture.dim;
    SetSize(picture.width, picture.height);
}

void TextureRes::LoadFromMemory(GraphicsDevice& device, std::span<const unsigned char> bytes)
{
    Clear();
    if (bytes.empty()) {
        return;
    }
    // QImage chooses the decoder from the bytes themselves. The int cast limits the input to what
    // Qt accepts.
    const QImage image = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
    if (image.isNull()) {
        throw GameException("CreateWICTextureFromMemory failed!", ResultFail);
    }
    // Format_ARGB32 holds each pixel as one 32-bit AARRGGBB value, which on little-endian machines
    // lies in memory as B, G, R, A, matching the B8G8R8A8 texture format.
    if (!UploadImage(device, image.convertToFormat(QImage::Format_ARGB32), MipChain::None)) {
        throw GameException("CreateWICTextureFromMemory failed!", ResultFail);
    }
}

void TextureRes::CreateFromImage(
    GraphicsDevice& device, const QImage& image, const std::filesystem::path& path, MipChain mips)
{
    Clear();
    const QImage pixels =
        image.format() == QImage::Format_ARGB32_Premultiplied ? image : image.convertToFormat(QImage::Format_ARGB32);
    if (!pixels.isNull() && UploadImage(device, pixels, mips)) {
        Path = path;
        // Width has just been set by UploadImage; it stays 0 when the upload fails.
        Dim = Width;
    }
}

bool TextureRes::UploadImage(GraphicsDevice& device, const QImage& image, MipChain mips)
{
    const auto width = static_cast<std::uint32_t>(image.width());
    const auto height = static_cast<std::uint32_t>(image.height());
    // bytesPerLine is used as the pitch, so QImage's row padding is skipped correctly.
    if (!UploadPixels(device, image.constBits(), static_cast<std::uint32_t>(image.bytesPerLine()), width, height, mips)) {
        return false;
    }
    // Sizes are set only after a successful upload, so a failure keeps the zeros from Clear.
    SetSize(width, height);
    return true;
}
}
