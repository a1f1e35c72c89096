// SPDX-License-Identifier: GPL-3.0-or-later
#include "show/PhotoPicker.h"

#include <algorithm>

namespace Rendering {

namespace {
// Pick pads every non-empty result with empty positions up to this length, so a one-photo pick
// holds one index and two empty positions.
constexpr std::size_t MinPickLength = 3;
}

void PhotoPicker::Reset(const std::vector<PhotoSize>& loadedSizes)
{
    mSizeGroups.clear();
    for (std::size_t i = 0; i < loadedSizes.size(); ++i) {
        // The std::map keys groups by (width, height), and each group lists its photo indices in
        // ascending project order.
        mSizeGroups[loadedSizes[i]].push_back(i);
    }
    // Entry 0 stays empty; entry n lists the sizes of groups with at least n photos, in map order.
    // For example, sizes A, A, B give [1] = {A, B}, [2] = {A} and [3..6] empty.
    mCountIndex.assign(MaxPhotoCount + 1, {});
    for (int n = 1; n <= MaxPhotoCount; ++n) {
        for (const auto& [size, members] : mSizeGroups) {
            if (members.size() >= static_cast<std::size_t>(n)) {
                mCountIndex[static_cast<std::size_t>(n)].push_back(size);
            }
        }
    }
    mLoadedCount = loadedSizes.size();
    mSingleCursor = 0;
    mGroupCursor = 0;
    mGroupOffset = 0;
}

const std::vector<PhotoSize>& PhotoPicker::QualifyingGroups(int n) const
{
    static const std::vector<PhotoSize> none;
    // Before the first Reset the index is empty, so every n gets the empty list.
    if (n < 1 || n > MaxPhotoCount || mCountIndex.empty()) {
        return none;
    }
    return mCountIndex[static_cast<std::size_t>(n)];
}

bool PhotoPicker::HasGroupOf(int n) const
{
    return !QualifyingGroups(n).empty();
}

PickedPhotos PhotoPicker::Pick(int n)
{
    const auto& groups = QualifyingGroups(n);
    if (groups.empty()) {
        return {};
    }
    PickedPhotos picked;
    if (n == 1) {
        // A non-empty list for n = 1 means at least one photo is loaded, so the modulo never
        // divides by zero. Picks run 0, 1, 2, … and wrap.
        picked.push_back(mSingleCursor % mLoadedCount);
        ++mSingleCursor;
    } else {
        std::size_t g = 0;
        // The cursor moves only when there is a choice, and it is shared by every n.
        if (groups.size() > 1) {
            g = mGroupCursor % groups.size();
            ++mGroupCursor;
        }
        const auto& members = mSizeGroups.at(groups[g]);
        for (std::size_t k = 0; k < static_cast<std::size_t>(n); ++k) {
            // The offset is shared by all groups and counts. With members {0, 2, 5} and n = 2,
            // offset 0 gives 0, 2, and then offset 2 gives 5, 0.
            picked.push_back(members[(k + mGroupOffset) % members.size()]);
        }
        mGroupOffset += static_cast<std::size_t>(n);
    }
    // Only appends empty positions; picks of three or more photos keep their length.
    picked.resize(std::max(picked.size(), MinPickLength));
    return picked;
}

} // namespace Rendering
