/*
 * Checks which name desktop::screenName gives for a scene, a transition or no scene at all.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "platform/desktop/ScreenName.h"

namespace {

// Its bare name is expected below, without the unnamed namespace around it.
class ChooseFood : public engine::Layer {};

// The sources in order of rank: the scene's own name, its child's name, the child's class, then
// plain "Scene". Null gives an empty string.
TEST(ScreenName, FollowsTheNamingRule) {
    engine::Scene* named = engine::Scene::create();
    named->setName("HomeLayer");
    named->addChild(engine::Layer::create(), 0, "ignored");
    EXPECT_EQ(desktop::screenName(named), "HomeLayer");

    engine::Scene* namedChild = engine::Scene::create();
    namedChild->addChild(engine::Layer::create(), 0, "ShopLayer");
    EXPECT_EQ(desktop::screenName(namedChild), "ShopLayer");

    engine::Scene* classOfChild = engine::Scene::create();
    classOfChild->addChild(engine::createWithInit<ChooseFood>());
    EXPECT_EQ(desktop::screenName(classOfChild), "ChooseFood");

    EXPECT_EQ(desktop::screenName(engine::Scene::create()), "Scene");
    EXPECT_EQ(desktop::screenName(nullptr), "");
    // Comes last, since clearing the pool may free the scenes used above.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(ScreenName, ATransitionStandsForItsIncomingScene) {
    engine::Scene* incoming = engine::Scene::create();
    incoming->setName("ChangeLoading");
    auto* transition = engine::createWithInit<engine::TransitionScene>();
    // The transition has no name of its own here, so the name expected below can only come from
    // the incoming scene.
    ASSERT_TRUE(transition->initWithDuration(0.5f, incoming));
    EXPECT_EQ(desktop::screenName(transition), "ChangeLoading");
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
