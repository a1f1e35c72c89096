// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/AnimationScript.h"
#include "project/ProjectSettings.h"

#include "TestFiles.h"
#include "project/CsvStream.h"

#include <gtest/gtest.h>

#include <random>

// Hostile project files and scripts must load (or be refused) without a crash or a hang.
namespace {

// Builds a project whose lines all name the photo; each '/' in its path becomes <comma>, because
// '/' separates the fields on those lines.
std::string ValidProject(const std::u16string& photo)
{
    const std::string path = Utf16ToUtf8(photo);
    std::string escaped;
    for (char ch : path) {
        escaped += ch == '/' ? std::string("<comma>") : std::string(1, ch);
    }
    return "App=vidorra\r\nMP3=m.mp3\r\nBackgroundImage=" + escaped
        + "/1024/1024/682/1/2/80\r\n"
          "PlainTextTitle=Title\r\nBrightness=50\r\nOrigImage="
        + escaped + "\r\nCirclePoints=" + escaped + "/0.25/0.5\r\nEndCreditInfo=" + escaped + "/Sans/a&newline;b/1\r\n";
}

// Masking with 0xFF keeps one random byte per character, NULs included.
std::string RandomBytes(std::mt19937& random, std::size_t size)
{
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

class BadInput : public testing::Test {
protected:
    // Writes the bytes over the same project.txt each time, so each load reads only the latest
    // text.
    bool Load(const std::string& bytes, ProjectSettings& settings)
    {
        WriteBytes(mPath, bytes);
        return settings.Load(mPath);
    }

    TempFolder mFolder;
    std::u16string mPath = mFolder.File("project.txt");
};

TEST_F(BadInput, EveryTruncationOfAProjectLoads)
{
    const auto photo = mFolder.File("photo.jpg");
    WriteBytes(photo, "x");
    const std::string full = ValidProject(photo);
    for (std::size_t size = 0; size <= full.size(); ++size) {
        ProjectSettings settings;
        // "App=vidorra" is 11 bytes, so a prefix loads only once it holds that whole first value;
        // at size 10 the text is "App=vidorr" and is refused.
        EXPECT_EQ(Load(full.substr(0, size), settings), size >= 11) << size;
        AnimationScript entries;
        // The script parser reports success on every prefix of project text.
        EXPECT_TRUE(ParseScript(full.substr(0, size), entries));
    }
}

TEST_F(BadInput, GarbageNulBytesAndOddLineEnds)
{
    // A fixed seed gives the same garbage on every run, so a crash can be reproduced.
    std::mt19937 random(1234);
    for (int i = 0; i < 50; ++i) {
        const std::string garbage = RandomBytes(random, 1 + random() % 4096);
        ProjectSettings settings;
        // Results are ignored; the test passes as long as nothing crashes or hangs.
        Load("App=vidorra\r\n" + garbage, settings);
        AnimationScript entries;
        ParseScript(garbage, entries);
    }
    ProjectSettings nul;
    const char withNul[] = "App=vidorra\nPlainTextTitle=a\0b\nFPS=\0"
                           "5\nScreenWidth=7\0";
    // Subtracting one drops only the literal's final NUL, so the embedded NULs reach the file.
    ASSERT_TRUE(Load(std::string(withNul, sizeof withNul - 1), nul));
    EXPECT_EQ(nul.m_PlainTextTitle, std::u16string(u"a\0b", 3));
    // The FPS value starts with a NUL, which is not a number, so FPS stays 30; ScreenWidth reads 7
    // and stops at the NUL after it.
    EXPECT_EQ(nul.m_FPS, 30);
    EXPECT_EQ(nul.m_ScreenWidth, 7);

    ProjectSettings crOnly;
    ASSERT_TRUE(Load("App=vidorra\rFPS=5\rScreenWidth=7\r", crOnly));
    // A lone CR is not a line break and is dropped, so all three settings join into the App value.
    EXPECT_EQ(crOnly.m_App, "vidorraFPS=5ScreenWidth=7");

    ProjectSettings bomOnly;
    // A file holding only the byte order mark has no lines and does not load.
    EXPECT_FALSE(Load("\xEF\xBB\xBF", bomOnly));
}

TEST_F(BadInput, HugeLineAndManyPhotos)
{
    const std::string huge(10 * 1024 * 1024, 'x');
    ProjectSettings longTitle;
    ASSERT_TRUE(Load("App=vidorra\r\nPlainTextTitle=" + huge + "\r\nFPS=5\r\n", longTitle));
    EXPECT_EQ(longTitle.m_PlainTextTitle.size(), huge.size());
    EXPECT_EQ(longTitle.m_FPS, 5);
    AnimationScript entries;
    EXPECT_TRUE(ParseScript("start=0\ncomment=" + huge + "\n", entries));
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0]->comment.size(), huge.size());

    const auto photo = mFolder.File("photo.jpg");
    WriteBytes(photo, "x");
    std::string many = "App=vidorra\r\n";
    const std::string line = "OrigImage=" + capi::csv::replace_all(Utf16ToUtf8(photo), "/", "<comma>") + "\r\n";
    for (int i = 0; i < 100000; ++i) {
        many += line;
    }
    ProjectSettings manyPhotos;
    ASSERT_TRUE(Load(many, manyPhotos));
    EXPECT_EQ(manyPhotos.m_OrigImages.size(), 100000U);
    // Each OrigImage line also adds an m_CirclesInfo entry, so both counts reach 100000.
    EXPECT_EQ(manyPhotos.m_CirclesInfo.size(), 100000U);
}

} // namespace
