// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixture.h"

#include "framework/GameException.h"
#include "framework/TextureRes.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

namespace
{
class TextureResTest : public testing::Test
{
protected:
    std::filesystem::path File(const char* name) const
    {
        return std::filesystem::path(mDir.path().toStdString()) / name;
    }

    // A texture left with no picture has no view and every checked size at zero.
    void ExpectEmpty(const Library::TextureRes& texture)
    {
        EXPECT_FALSE(texture.View);
        EXPECT_EQ(texture.Width, 0u);
        EXPECT_EQ(texture.Height, 0u);
        EXPECT_EQ(texture.FloatWidth, 0.0f);
    }

    QTemporaryDir mDir;
    PelloraTest::SizedGame mSized;
    // Bound to the game held by mSized, which is declared just above and so is built first;
    // swapping the two members would bind this reference to a game not yet built.
    Library::GraphicsDevice& mDevice = mSized.game->Device();
};

TEST_F(TextureResTest, LoadFromFileMakesASquareTextureAndReportsTheSizes)
{
    const auto path = File("wide.png");
    // A 300x200 picture gets a 512 texture; the longer side fills it and the height becomes 200 *
    // 512 / 300 = 341.33, truncated to 341.
    QImage(300, 200, QImage::Format_RGB32).save(QString::fromStdString(path.string()));
    Library::TextureRes texture;
    std::uint32_t dim = 0;
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
    texture.LoadFromFile(mDevice, path, dim, imageWidth, imageHeight);
    ASSERT_TRUE(texture.View);
    EXPECT_EQ(dim, 512u);
    EXPECT_EQ(texture.Dim, 512u);
    EXPECT_EQ(texture.View.Texture()->Desc().Width, 512u);
    EXPECT_EQ(texture.View.Texture()->Desc().Height, 512u);
    EXPECT_EQ(texture.Width, 512u);
    EXPECT_EQ(texture.Height, 341u);
    EXPECT_FLOAT_EQ(texture.FloatHeight, 341.0f);
    EXPECT_EQ(texture.Path, path);
    EXPECT_EQ(imageWidth, 300u);
    EXPECT_EQ(imageHeight, 200u);
}

TEST_F(TextureResTest, AFileThatIsNotAPictureLeavesNoViewAndDoesNotThrow)
{
    const auto path = File("text.png");
    std::ofstream(path) << "plain text";
    Library::TextureRes texture;
    std::uint32_t dim = 0;
    // Both start at 7 so the test shows that a failed load writes zero back rather than leaving
    // the outputs alone.
    std::uint32_t imageWidth = 7;
    std::uint32_t imageHeight = 7;
    EXPECT_NO_THROW(texture.LoadFromFile(mDevice, path, dim, imageWidth, imageHeight));
    ExpectEmpty(texture);
    EXPECT_EQ(dim, 0u);
    EXPECT_EQ(imageWidth, 0u);
}

TEST_F(TextureResTest, LoadFromMemoryKeepsThePicturesOwnSizeAndCopesWithNoBytes)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Unlike a file load, a picture from memory keeps its own 30x20 size instead of being fitted
    // to a larger square.
    QImage(30, 20, QImage::Format_ARGB32).save(&buffer, "PNG");
    Library::TextureRes texture;
    texture.LoadFromMemory(mDevice, {reinterpret_cast<const unsigned char*>(png.constData()), std::size_t(png.size())});
    ASSERT_TRUE(texture.View);
    EXPECT_EQ(texture.Width, 30u);
    EXPECT_EQ(texture.Height, 20u);
    EXPECT_TRUE(texture.Path.empty());

    // An empty byte span clears the texture without throwing, while the five bytes below, which
    // are not a picture, throw and still leave it empty.
    texture.LoadFromMemory(mDevice, {});
    ExpectEmpty(texture);

    const unsigned char garbage[] = {1, 2, 3, 4, 5};
    EXPECT_THROW(texture.LoadFromMemory(mDevice, garbage), Library::GameException);
    ExpectEmpty(texture);
}

TEST_F(TextureResTest, CreateFromImageUsesTheImageSizeAndANullImageLeavesNoView)
{
    Library::TextureRes texture;
    // The square side follows the image's longer side, 64, and the height stays the image's 16.
    texture.CreateFromImage(mDevice, QImage(64, 16, QImage::Format_ARGB32_Premultiplied), "canvas.png");
    ASSERT_TRUE(texture.View);
    EXPECT_EQ(texture.Dim, 64u);
    EXPECT_EQ(texture.Height, 16u);
    EXPECT_EQ(texture.Path, "canvas.png");
    // A null image clears what the earlier call made.
    texture.CreateFromImage(mDevice, QImage());
    ExpectEmpty(texture);
}
}
