// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/OutputTarget.h"

#include "project/Paths.h"
#include "project/ProjectSettings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

namespace Export {

namespace {

std::string Quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

// Empty project fields name no file and are skipped.
void AddInput(std::vector<std::filesystem::path>& inputs, const std::u16string& path)
{
    if (!path.empty()) {
        inputs.push_back(ToPath(path));
    }
}

// std::filesystem::equivalent compares the files themselves, so another name, a hard link or a
// symbolic link to an input still matches. An input that cannot be examined counts as no match.
bool IsOneOf(const std::filesystem::path& file, const std::vector<std::filesystem::path>& inputs,
    std::filesystem::path& match)
{
    for (const auto& input : inputs) {
        std::error_code error;
        if (std::filesystem::equivalent(file, input, error)) {
            match = input;
            return true;
        }
    }
    return false;
}

// The writers make their file beside the target and rename it over the target once complete.
OutputRefusal FolderProblem(const std::filesystem::path& file, const std::filesystem::path& path, OutputKind kind)
{
    // Returns a refusal with unwritable set when no file can be made in the folder; otherwise the
    // probe file is removed again at once.
    const auto probe = CreateSiblingFile(file, "probe");
    if (!probe) {
        // The video wording matches the message OutputFile gives when the same creation fails
        // later.
        const std::string what = kind == OutputKind::Video ? "Could not open output file " : "cannot write ";
        return {what + Quoted(path) + ": " + std::generic_category().message(errno), true};
    }
    std::error_code ignored;
    std::filesystem::remove(*probe, ignored);
    return {};
}

std::string TargetProblem(const std::filesystem::path& path, const std::filesystem::path& file,
    const std::vector<std::filesystem::path>& inputs, bool overwrite)
{
    std::error_code error;
    const auto status = std::filesystem::symlink_status(file, error);
    // A target that does not exist yet passes every check here.
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    if (error) {
        return "cannot use " + Quoted(path) + ": " + error.message();
    }
    // A symbolic link still found after FollowLinks is refused with the wording the system uses
    // for a link loop.
    if (status.type() == std::filesystem::file_type::symlink) {
        return "cannot use " + Quoted(path) + ": too many levels of symbolic links";
    }
    if (status.type() == std::filesystem::file_type::directory) {
        return Quoted(path) + " is a folder; give the name of a file in it";
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return Quoted(path) + " is not a regular file (a device, a pipe or a socket) and is never replaced";
    }
    // This comes before the overwrite check, so even --overwrite never replaces one of the show's
    // own files.
    if (std::filesystem::path input; IsOneOf(file, inputs, input)) {
        return Quoted(path) + " is the show's own file " + Quoted(input) + "; choose another output file";
    }
    if (!overwrite) {
        return Quoted(path) + " already exists; add --overwrite (or -y) to replace it";
    }
    return {};
}

} // namespace

std::string CheckOutputExtension(const std::filesystem::path& path, OutputKind kind)
{
    std::string extension = path.extension().string();
    // Bytes go through unsigned char because std::tolower on a negative char is undefined. For
    // example, 'Show.M4V' gives '.m4v' and passes.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (kind == OutputKind::Picture) {
        return extension == ".png" ? std::string() : "the picture file " + Quoted(path) + " must end in .png";
    }
    return extension == ".mp4" || extension == ".m4v"
        ? std::string()
        : "the video file " + Quoted(path) + " must end in .mp4 or .m4v";
}

std::vector<std::filesystem::path> ShowInputs(const ProjectSettings& project,
    const std::filesystem::path& projectPath)
{
    // The project file comes first, then the music, the background pictures and the photos; fields
    // left empty add nothing.
    std::vector<std::filesystem::path> inputs{projectPath};
    AddInput(inputs, project.m_MP3);
    for (const auto& music : project.m_MoreMusic) {
        AddInput(inputs, music);
    }
    AddInput(inputs, project.m_BackgroundImage);
    AddInput(inputs, project.m_OrigBackgroundImage);
    for (const auto& photo : project.m_OrigImages) {
        AddInput(inputs, photo);
    }
    return inputs;
}

OutputRefusal CheckOutputTarget(const std::filesystem::path& path, OutputKind kind,
    const std::vector<std::filesystem::path>& inputs, bool overwrite)
{
    // The cheapest checks run first, and the folder probe comes last so that no file is made for a
    // path that is already refused. Messages quote path as given, while the checks use the
    // followed file.
    if (auto wrongExtension = CheckOutputExtension(path, kind); !wrongExtension.empty()) {
        return {wrongExtension};
    }
    const auto file = FollowLinks(path);
    if (auto problem = TargetProblem(path, file, inputs, overwrite); !problem.empty()) {
        return {problem};
    }
    return FolderProblem(file, path, kind);
}

} // namespace Export
