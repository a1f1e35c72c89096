// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Export {

// The playing time of a music file in seconds, read from its container (libavformat), or nullopt
// when the file cannot be opened or holds no sound.
std::optional<double> MusicLengthSeconds(const std::filesystem::path& path);

// Empty when the sound of a music file can be decoded, as the export will; otherwise the sentence
// the export would fail with, naming the file.
std::string MusicProblem(const std::filesystem::path& path);

} // namespace Export
