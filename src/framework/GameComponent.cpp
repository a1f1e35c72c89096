// SPDX-License-Identifier: GPL-3.0-or-later
#include "framework/GameComponent.h"

namespace Library
{
// Keeps only the game's address; the component must not outlive the game that owns it.
GameComponent::GameComponent(Game& game) : mGame(&game)
{
}

// The default SetUp and Advance do nothing.
void GameComponent::SetUp()
{
}

void GameComponent::Advance(const FrameTime&)
{
}

Game& GameComponent::GetGame() const
{
    return *mGame;
}

bool GameComponent::IsActive() const
{
    return mActive;
}

void GameComponent::SetActive(bool active)
{
    mActive = active;
}
}
