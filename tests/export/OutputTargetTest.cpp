// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputTarget.h"

#include "../show/ShowFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace {

using Export::CheckOutputTarget;
using Export::OutputKind;

// The probe makes a file beside the target and removes it: afterwards the folder holds what it held.
TEST(OutputTarget, AFolderThatTakesNoNewFileIsUnwritableAndNothingIsLeftBehind)
{
    Rendering::Testing::ShowFolder folder;
    const auto root = folder.Folder();
    // "earlier video" is 13 bytes, the size checked after the probes.
    std::ofstream(root / "old.mp4") << "earlier video";
    // Entries before any probe, to prove afterwards that no probe file was left behind.
    const auto before = std::distance(std::filesystem::directory_iterator(root), {});

    // A parent folder that does not exist marks the target unwritable, with the exact message
    // checked below.
    const auto missing = CheckOutputTarget(root / "missing" / "video.mp4", OutputKind::Video, {}, true);
    EXPECT_TRUE(missing.unwritable);
    EXPECT_EQ(missing.line, "Could not open output file '" + (root / "missing" / "video.mp4").string() +
        "': No such file or directory");
    // A new name and an existing file both convert to false: nothing to report.
    EXPECT_FALSE(CheckOutputTarget(root / "new.mp4", OutputKind::Video, {}, true));
    EXPECT_FALSE(CheckOutputTarget(root / "old.mp4", OutputKind::Video, {}, true));
    // The folder itself as a picture target is refused, but not as unwritable.
    const auto folderAsFile = CheckOutputTarget(root, OutputKind::Picture, {}, true);
    EXPECT_TRUE(folderAsFile && !folderAsFile.unwritable) << "no .png: refused before any probe";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root), {}), before);
    // Probing beside the existing file did not truncate or rewrite it.
    EXPECT_EQ(std::filesystem::file_size(root / "old.mp4"), 13u);

    // Root ignores the permission bits, so the locked-folder case could not fail as intended.
    if (geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind root";
    }
    std::filesystem::create_directory(root / "locked");
    // Read and enter only, with no write bit, so no new file can be made inside.
    std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto locked = CheckOutputTarget(root / "locked" / "frame.png", OutputKind::Picture, {}, true);
    EXPECT_TRUE(locked.unwritable);
    EXPECT_EQ(locked.line.rfind("cannot write '", 0), 0u) << locked.line;
    // Restores write access so the folder can be removed again; EXPECT failures above do not
    // abort, so this still runs.
    std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_all);
}

} // namespace
