// SPDX-License-Identifier: GPL-3.0-or-later
#include "GameFixture.h"

#include "framework/Camera.h"
#include "framework/DrawableGameComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Stand-ins for a transition family: a base drawn like a photo effect and a subclass of it.
class EffectBase : public Library::DrawableGameComponent
{
    // Gives the class its own TypeIdClass key and names DrawableGameComponent as its parent.
    // EffectChild then walks EffectChild, EffectBase, DrawableGameComponent, GameComponent.
    RTTI_DECLARATIONS(EffectBase, DrawableGameComponent)

public:
    using DrawableGameComponent::DrawableGameComponent;
};

class EffectChild : public EffectBase
{
    RTTI_DECLARATIONS(EffectChild, EffectBase)

public:
    using EffectBase::EffectBase;
};

// Picks which fixture member a table row checks; Game stands for the game object itself.
enum class Subject
{
    Component,
    Drawable,
    Perspective,
    Orthographic,
    Child,
    Game,
};

// The name and the key are checked against the same object and must agree. key is a function
// pointer, so TypeIdClass is called while the test runs.
struct KindCase
{
    Subject subject;
    std::string name;
    Library::RTTI::TypeKey (*key)();
    bool expected;
};

void PrintTo(const KindCase& kindCase, std::ostream* out)
{
    *out << static_cast<int>(kindCase.subject) << " is " << kindCase.name;
}

class RttiTest : public testing::TestWithParam<KindCase>
{
protected:
    // Subject::Game breaks out of the switch and returns the game, which the table expects to be a
    // RenderTarget but not a GameComponent.
    Library::RTTI& Object(Subject subject)
    {
        switch (subject) {
        case Subject::Component: return mComponent;
        case Subject::Drawable: return mDrawable;
        case Subject::Perspective: return mPerspective;
        case Subject::Orthographic: return mOrthographic;
        case Subject::Child: return mChild;
        case Subject::Game: break;
        }
        return *mGame.game;
    }

    // Declared first, so the game is built before the members that take *mGame.game and destroyed
    // after them.
    PelloraTest::SizedGame mGame;
    Library::GameComponent mComponent{*mGame.game};
    Library::DrawableGameComponent mDrawable{*mGame.game, nullptr};
    Library::PerspectiveCamera mPerspective{*mGame.game, 0.01f, 1000.0f, 45.0f, 1.0f};
    Library::OrthographicCamera mOrthographic{*mGame.game, 0.01f, 1000.0f, 2.0f, 1.5f};
    EffectChild mChild{*mGame.game, nullptr};
};

TEST_P(RttiTest, WalksTheBaseChain)
{
    const KindCase& kindCase = GetParam();
    Library::RTTI& object = Object(kindCase.subject);
    // Name lookup, key lookup and CastTo must all give the same answer. CastTo returns the
    // object's own address on a match and nullptr otherwise.
    const Library::RTTI::TypeKey key = kindCase.key();
    EXPECT_EQ(object.IsKindOfName(kindCase.name), kindCase.expected);
    EXPECT_EQ(object.IsKindOfKey(key), kindCase.expected);
    EXPECT_EQ(object.CastTo(key), kindCase.expected ? &object : nullptr);
    // Each subject in the table is expected to describe itself as "RTTI".
    EXPECT_EQ(object.DescribeType(), "RTTI");
}

using namespace Library;

// The "gamecomponent" row pairs a lowercase name with Camera's key, and expects both lookups to
// fail. A perspective camera is expected not to be a DrawableGameComponent, while EffectChild is
// one.
INSTANTIATE_TEST_SUITE_P(Table, RttiTest,
    testing::Values(KindCase{Subject::Component, "GameComponent", &GameComponent::TypeIdClass, true},
        KindCase{Subject::Component, "DrawableGameComponent", &DrawableGameComponent::TypeIdClass, false},
        KindCase{Subject::Drawable, "GameComponent", &GameComponent::TypeIdClass, true},
        KindCase{Subject::Drawable, "Camera", &Camera::TypeIdClass, false},
        KindCase{Subject::Perspective, "PerspectiveCamera", &PerspectiveCamera::TypeIdClass, true},
        KindCase{Subject::Perspective, "Camera", &Camera::TypeIdClass, true},
        KindCase{Subject::Perspective, "GameComponent", &GameComponent::TypeIdClass, true},
        KindCase{Subject::Perspective, "DrawableGameComponent", &DrawableGameComponent::TypeIdClass, false},
        KindCase{Subject::Perspective, "OrthographicCamera", &OrthographicCamera::TypeIdClass, false},
        KindCase{Subject::Orthographic, "OrthographicCamera", &OrthographicCamera::TypeIdClass, true},
        KindCase{Subject::Child, "EffectChild", &EffectChild::TypeIdClass, true},
        KindCase{Subject::Child, "EffectBase", &EffectBase::TypeIdClass, true},
        KindCase{Subject::Child, "DrawableGameComponent", &DrawableGameComponent::TypeIdClass, true},
        KindCase{Subject::Child, "GameComponent", &GameComponent::TypeIdClass, true},
        KindCase{Subject::Child, "gamecomponent", &Camera::TypeIdClass, false},
        KindCase{Subject::Game, "Game", &Game::TypeIdClass, true},
        KindCase{Subject::Game, "RenderTarget", &RenderTarget::TypeIdClass, true},
        KindCase{Subject::Game, "GameComponent", &GameComponent::TypeIdClass, false}));

TEST(RttiKeys, AreDistinctPerClassAndEqualToTheObjectsOwn)
{
    const RTTI::TypeKey keys[] = {GameComponent::TypeIdClass(), DrawableGameComponent::TypeIdClass(),
        Camera::TypeIdClass(), PerspectiveCamera::TypeIdClass(), OrthographicCamera::TypeIdClass(),
        RenderTarget::TypeIdClass(), Game::TypeIdClass(), EffectBase::TypeIdClass(), EffectChild::TypeIdClass()};
    // Compares every pair once: 9 keys give 36 comparisons, and the streamed indices name the
    // clashing pair.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        for (std::size_t j = i + 1; j < std::size(keys); ++j) {
            EXPECT_NE(keys[i], keys[j]) << i << " and " << j;
        }
    }
    PelloraTest::SizedGame sized;
    EffectChild child(*sized.game, nullptr);
    // GetTypeKey gives the most-derived class's key, not a base's.
    EXPECT_EQ(child.GetTypeKey(), EffectChild::TypeIdClass());
    EXPECT_TRUE(child.IsSameObject(&child));
    // IsSameObject tells objects apart by identity: the child matches itself but not the game.
    EXPECT_FALSE(child.IsSameObject(sized.game.get()));
}
}
