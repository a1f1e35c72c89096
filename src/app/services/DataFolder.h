// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>

// The per-user data folder, $XDG_DATA_HOME/Pellora (~/.local/share/Pellora by default). It is
// created on the first call of the process only and the path is cached for the rest of the run,
// so a folder removed later ("Delete Cache") comes back at the next start. Empty when no home
// folder can be found or the path does not fit; callers then work relative to the current folder.
// Safe to call from any thread.
std::u16string GetDataFolder();

// "project.txt" in the data folder: the project the window keeps and pellora-render shows unless
// told otherwise.
std::filesystem::path DefaultProjectPath();

// The data folder as GetDataFolder gives it, made again when it is missing (after "Delete Cache",
// say), for whatever is about to be written into it.
std::u16string MakeDataFolder();

// The "beats" subfolder of the data folder, where the beats found in each music file are kept.
std::filesystem::path BeatCacheFolder();

// The "thumbnail" subfolder of the data folder, created whenever it is missing.
std::u16string GetThumbnailFolder();
