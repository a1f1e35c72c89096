// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/render/DemoCommand.h"

#include "app/render/DemoContent.h"
#include "app/render/ExportCommand.h"

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Pellora::Render {

namespace {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder()
    {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so pattern then
        // holds its path.
        auto pattern = (std::filesystem::temp_directory_path() / "pellora-demo-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder for the demo show");
        }
        mPath = pattern;
    }
    ~TemporaryFolder()
    {
        // Removal errors are ignored, since a destructor must not throw.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

} // namespace

int ExportDemo(const RenderOptions& options)
{
    // Lives until the function returns, so the export ends before the folder goes, and an
    // exception on the way still removes it.
    const TemporaryFolder folder;
    RenderOptions demo = options;
    demo.project = WriteDemoShow(folder.Path());
    // The file named after --demo becomes the output; every other option passes through unchanged.
    demo.out = options.demo;
    if (!options.quiet) {
        std::cerr << "pellora-render: exporting the demo show to " << demo.out << "\n";
    }
    // RunExport's result is the command's exit status.
    return RunExport(JobFromOptions(demo), OverridesFromOptions(demo), options.quiet);
}

} // namespace Pellora::Render
