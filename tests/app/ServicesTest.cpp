// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/services/DataFolder.h"
#include "app/services/FolderTree.h"
#include "app/services/NumericLocale.h"

#include "project/Paths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Owns a fresh temporary folder for one test and deletes it with its contents on destruction;
// copying is disabled so only one object removes it.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "pellora-services-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and returns null on failure, leaving mPath empty.
        mPath = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~Scratch()
    {
        std::error_code ignored;
        // Owner permissions are added back first so folders a test made unwritable can still be
        // emptied; errors are ignored because a destructor must not throw.
        fs::permissions(mPath, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(mPath, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Creates a file (and its folders) below the scratch folder.
    fs::path Touch(const std::string& name) const
    {
        const fs::path path = mPath / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path;
    }
    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
};

// Turns RemoveFolderTree's runtime_error into its message, or an empty string on success, so tests
// can compare failures with EXPECT_EQ.
std::string RemoveError(const fs::path& path)
{
    try {
        RemoveFolderTree(FromPath(path));
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(DataFolder, LivesUnderXdgDataHomeAndIsCreatedOnceThenCached)
{
    Scratch scratch;
    // The third argument 1 overwrites any value already set.
    setenv("XDG_DATA_HOME", scratch.Path().c_str(), 1);
    const std::u16string folder = GetDataFolder();
    EXPECT_EQ(folder, FromPath(scratch.Path() / "Pellora"));
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "Pellora"));

    const std::u16string thumbnails = GetThumbnailFolder();
    EXPECT_EQ(thumbnails, folder + u"/thumbnail");
    EXPECT_TRUE(fs::is_directory(ToPath(thumbnails)));

    // Removing the folder and pointing XDG_DATA_HOME elsewhere shows that GetDataFolder returns
    // its first result again and does not recreate the folder.
    RemoveFolderTree(folder);
    setenv("XDG_DATA_HOME", "/elsewhere", 1);
    EXPECT_EQ(GetDataFolder(), folder);
    EXPECT_FALSE(fs::exists(ToPath(folder)));
    // Unlike the data folder itself, the thumbnail folder comes back whenever it is asked for.
    EXPECT_TRUE(fs::is_directory(ToPath(GetThumbnailFolder())));
}

TEST(JoinPath, RefusesResultsOverTheLimit)
{
    // One separator between the parts; an absolute second part replaces the first; an empty first
    // part gives the second alone.
    EXPECT_EQ(JoinPath(u"/a/", u"b"), u"/a/b");
    EXPECT_EQ(JoinPath(u"/a", u"/abs"), u"/abs");
    EXPECT_EQ(JoinPath(u"", u"b"), u"b");
    // 997 characters plus "/" plus "b" is 999 and is accepted; with "bc" it would be 1000 and
    // JoinPath returns an empty optional.
    const std::u16string folder(997, u'x');
    EXPECT_EQ(JoinPath(folder, u"b")->size(), 999U);
    EXPECT_FALSE(JoinPath(folder, u"bc").has_value());
}

TEST(RemoveFolderTree, RemovesNestedFoldersAndFiles)
{
    Scratch scratch;
    scratch.Touch("cache/project.txt");
    // The UTF-8 bytes make a name with a non-ASCII letter, so removal is checked on such names
    // too.
    scratch.Touch("cache/thumbnail/Strand \xC3\xBC.jpg.thumbnail.jpg");
    fs::create_directories(scratch.Path() / "cache/empty/deeper");
    EXPECT_EQ(RemoveError(scratch.Path() / "cache"), "");
    EXPECT_FALSE(fs::exists(scratch.Path() / "cache"));
}

TEST(RemoveFolderTree, RemovesLinksWithoutFollowingThem)
{
    Scratch scratch;
    const fs::path keep = scratch.Touch("keep/precious.jpg");
    scratch.Touch("cache/a.txt");
    // Links to a folder, to a file and to nothing must go as entries while their targets stay.
    fs::create_directory_symlink(scratch.Path() / "keep", scratch.Path() / "cache/link-to-folder");
    fs::create_symlink(keep, scratch.Path() / "cache/link-to-file");
    fs::create_symlink(scratch.Path() / "nowhere", scratch.Path() / "cache/dangling");
    EXPECT_EQ(RemoveError(scratch.Path() / "cache"), "");
    EXPECT_FALSE(fs::exists(scratch.Path() / "cache"));
    EXPECT_TRUE(fs::exists(keep));
}

TEST(RemoveFolderTree, ReportsEachFailure)
{
    Scratch scratch;
    // A missing path and a plain file both fail at the start of enumeration.
    EXPECT_EQ(RemoveError(scratch.Path() / "missing"), "Could not start directory enumeration");
    EXPECT_EQ(RemoveError(scratch.Touch("file.txt")), "Could not start directory enumeration");

    // Dot entries are skipped, so their folder cannot go; everything else is gone already.
    scratch.Touch("dotted/.hidden");
    scratch.Touch("dotted/sub/visible.txt");
    // The error comes only after the other entries were removed, as the missing sub folder below
    // shows.
    EXPECT_EQ(RemoveError(scratch.Path() / "dotted"), "Could not remove directory");
    EXPECT_TRUE(fs::exists(scratch.Path() / "dotted/.hidden"));
    EXPECT_FALSE(fs::exists(scratch.Path() / "dotted/sub"));
}

TEST(RemoveFolderTree, ReportsFileThatCannotBeDeleted)
{
    // root ignores the write permission this test removes.
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not stop root from deleting";
    }
    Scratch scratch;
    scratch.Touch("locked/inner/file.txt");
    // Without write permission on inner, file.txt inside it cannot be unlinked.
    fs::permissions(scratch.Path() / "locked/inner", fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_EQ(RemoveError(scratch.Path() / "locked"), "Could not delete file");
    // Restores the permission so the scratch folder can be removed.
    fs::permissions(scratch.Path() / "locked/inner", fs::perms::owner_write, fs::perm_options::add);
}

TEST(NumericLocale, UsesDecimalPoint)
{
    // Makes the German locale active, whose decimal separator is a comma.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
    }
    SetNumericLocale();
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    // Under de_DE, 2.5 would print as "2,5"; SetNumericLocale brings back the point.
    EXPECT_STREQ(text, "2.5");
    // Resets the locale so later tests do not inherit it.
    std::setlocale(LC_ALL, "C");
}

} // namespace
