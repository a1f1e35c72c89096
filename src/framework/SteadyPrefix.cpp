// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/SteadyPrefix.h"

#include "framework/Game.h"

#include <algorithm>

namespace Library
{
namespace
{
std::optional<DrawSignature> SignatureOf(GameComponent& component, const FrameTime& frameTime)
{
    const auto* drawable = component.As<DrawableGameComponent>();
    if (drawable == nullptr || !drawable->IsShown()) {
        return DrawSignature();
    }
    return drawable->Signature(frameTime);
}
}

std::size_t SteadyPrefix::SteadyCount(const Signatures& now, const Signatures& before)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < std::min(now.size(), before.size()) && now[i] && now[i] == before[i]; ++i) {
        if (!now[i]->empty()) {
            count = i + 1;
        }
    }
    return count;
}

std::size_t SteadyPrefix::PutBack(Game& game, const FrameTime& frameTime)
{
    mNow.clear();
    for (const auto& component : game.Components()) {
        mNow.push_back(SignatureOf(*component, frameTime));
    }
    const std::size_t covered = mCovered.size();
    if (covered == 0 || covered > mNow.size() || !std::equal(mCovered.begin(), mCovered.end(), mNow.begin())
        || !mCopy.Fits(game.ColorView(), game.DepthView())) {
        return 0;
    }
    mCopy.PutBack(game.Context(), game.ColorView(), game.DepthView());
    game.Context().SetFixedStates(mStates);
    return covered;
}

void SteadyPrefix::Render(Game& game, const FrameTime& frameTime, std::size_t first)
{
    const std::size_t steady = SteadyCount(mNow, mBefore);
    mCopyPoint = steady > first ? steady : 0;
    const auto& components = game.Components();
    for (std::size_t i = first; i < components.size(); ++i) {
        auto* drawable = components[i]->As<DrawableGameComponent>();
        if (drawable != nullptr && drawable->IsShown()) {
            drawable->Render(frameTime);
        }
        if (i + 1 == steady && steady > first) {
            mCopy.Take(game.Device(), game.Context(), game.ColorView(), game.DepthView());
            mCovered.assign(mNow.begin(), mNow.begin() + static_cast<std::ptrdiff_t>(steady));
            mStates = game.Context().CurrentFixedStates();
        }
    }
    mCopyPoint = 0;
    mBefore = std::move(mNow);
    mNow.clear();
}

void SteadyPrefix::Drop()
{
    mCopy.Drop();
    mCovered.clear();
    mBefore.clear();
}
}
