// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/render/WarningLines.h"

#include <iostream>

namespace Pellora::Render {

void PrintWarnings(const std::vector<std::string>& warnings)
{
    // One line per entry, in order; an empty list prints nothing.
    for (const auto& warning : warnings) {
        std::cerr << "pellora-render: warning: " << warning << "\n";
    }
}

} // namespace Pellora::Render
