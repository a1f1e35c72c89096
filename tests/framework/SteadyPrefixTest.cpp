// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/SteadyPrefix.h"

#include <gtest/gtest.h>

namespace Library::Testing {
namespace {

using Signatures = std::vector<std::optional<DrawSignature>>;

// "" draws nothing, "?" cannot tell, anything else is the signature's bytes.
Signatures Sign(std::initializer_list<const char*> entries)
{
    Signatures signatures;
    // entry is a std::string, so == "?" compares the contents and not the pointer to the literal.
    for (const std::string entry : entries) {
        if (entry == "?") {
            // An empty optional stands for a component whose drawing cannot be told.
            signatures.emplace_back();
            continue;
        }
        // "" becomes an engaged signature with no bytes, meaning the component draws nothing; any
        // other string gives one byte per character.
        DrawSignature bytes;
        for (const char c : entry) {
            bytes.push_back(static_cast<std::byte>(c));
        }
        signatures.emplace_back(std::move(bytes));
    }
    return signatures;
}

TEST(SteadyPrefix, CountsTheLeadingComponentsThatDrawAsBeforeUpToTheLastThatDraws)
{
    struct Case {
        const char* what;
        Signatures now;
        Signatures before;
        std::size_t steady;
    };
    // In "a photo appearing later keeps the run", bg, a and the empty entry match, and b differs
    // from an empty one. The run is therefore 3, but it is trimmed back to the last member that
    // draws, a, giving 2. In "trailing empties are left out", "?" ends the run at 4, and trimming
    // to bg also gives 2.
    const std::vector<Case> cases = {
        {"all alike", Sign({"", "bg", "a", "b"}), Sign({"", "bg", "a", "b"}), 4},
        {"a change ends the run", Sign({"", "bg", "a", "b"}), Sign({"", "bg", "x", "b"}), 2},
        {"unknown ends the run", Sign({"", "bg", "?", "b"}), Sign({"", "bg", "?", "b"}), 2},
        {"trailing empties are left out", Sign({"", "bg", "", "", "?"}), Sign({"", "bg", "", "", "?"}), 2},
        {"a photo appearing later keeps the run", Sign({"bg", "a", "", "b"}), Sign({"bg", "a", "", ""}), 2},
        {"nothing drawn", Sign({"", "", "?"}), Sign({"", "", "?"}), 0},
        {"first frame", Sign({"", "bg"}), Sign({}), 0},
        {"fewer components than before", Sign({"bg"}), Sign({"bg", "a"}), 1},
    };
    for (const Case& c : cases) {
        // c.what names the failing case in the message.
        EXPECT_EQ(SteadyPrefix::SteadyCount(c.now, c.before), c.steady) << c.what;
    }
}

} // namespace
} // namespace Library::Testing
