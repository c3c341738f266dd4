#pragma once

// The eating screens on the built pack with a GL context, the finished foods of a run put into
// the writable folder from the pack's stand-ins and recorded as their decorations would have.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../platform/TestSupport.h"
#include "EatLayer/EatLayer1.h"
#include "EatingTest.h"
#include "PelmoraFoodData.h"
#include "common/SoundPlayer.h"
#include "common/StudioLayer.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "tests/support/BuiltPackGLTest.h"

namespace eating_test {

class PartyTest : public test_support::BuiltPackGLTest {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        BuiltPackGLTest::SetUp();
        // As a run comes here: with the making music on.
        SoundPlayer::getInstance()->playBackGroundMusic("sound/make stage.mp3");
        PelmoraFoodData::foodIndex = 1;
        for (unsigned food = 0; food < PelmoraFoodData::FOOD_COUNT; ++food)
            finish(food);
    }
    void TearDown() override {
        BuiltPackGLTest::TearDown();
        PelmoraFoodData::eatFoodPath = {};
        PelmoraFoodData::platesPaths = {};
        PelmoraFoodData::foodIndex = 1;
    }

    void frame() {
        director()->mainLoop(kFrame, false);
        ++m_frames;
    }
    void seconds(float duration) {
        for (int i = 0; i < int(duration * 60.0f + 0.5f); ++i)
            frame();
    }
    std::function<int()> clock() const {
        return [this] { return m_frames; };
    }

    // The pack's stand-in of `food` saved into the writable folder and recorded.
    void finish(unsigned food) {
        const std::string name = PelmoraFoodData::eatFoodName(food);
        std::filesystem::copy_file(std::string(PELMORA_PACK_DIR) + "/testfood/" + name,
                                   m_writable.path() + name,
                                   std::filesystem::copy_options::overwrite_existing);
        PelmoraFoodData::eatFoodPath[food] = name;
    }
    const std::string& writable() const { return m_writable.path(); }
    // A file of the pack replaced by a fixture of the test: `relative` is found in the
    // overlay folder before the pack.
    void overlay(const std::string& relative, const std::string& contents) {
        m_overlay.write(relative, contents);
        engine::FileUtils::getInstance()->setSearchPaths({m_overlay.path(), "kelvra/"});
    }
    const std::string& overlayPath() const { return m_overlay.path(); }

    // `screen` as its scene's first child, entered: its entry (T0) is this frame.
    template <typename Screen>
    Screen* enter(Screen* screen) {
        m_screen = screen;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(screen);
        director()->runWithScene(scene);
        frame();
        return screen;
    }
    EatLayer1* enterParty() { return enter(EatLayer1::create()); }
    engine::Node* find(const std::string& name) const {
        return m_screen->getStudioLayer()->getNodeByName(name);
    }
    // The middle of a node on the screen, in design units.
    static engine::Vec2 worldCentre(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    void tap(const engine::Vec2& point) {
        engine::input::touchBegan(point);
        frame();
        engine::input::touchEnded(point);
        frame();
    }
    void tapNode(const std::string& name) {
        engine::Node* node = find(name);
        ASSERT_NE(node, nullptr) << name;
        tap(worldCentre(node));
    }
    // The screen of type T first in the running scene, once no transition is on screen.
    template <typename T>
    static T* running() {
        engine::Scene* scene = director()->getRunningScene();
        if (!scene || director()->isInTransition() || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<T*>(scene->getChildren().at(0));
    }
    // Frames until the screen of type T runs, at most `limit` seconds; the seconds it took.
    template <typename T>
    float waitFor(float limit) {
        int waited = 0;
        while (!running<T>() && waited < int(limit * 60.0f)) {
            frame();
            ++waited;
        }
        return running<T>() ? waited / 60.0f : -1.0f;
    }

    // The food pictures (top) or the darker inside pictures (bottom) of an eating node.
    static engine::ClippingNode* clippingOf(EatSprite* eater, bool top) {
        for (engine::Node* child : eater->getChildren()) {
            auto* clipping = dynamic_cast<engine::ClippingNode*>(child);
            if (clipping && (clipping->getLocalZOrder() == 3) == top)
                return clipping;
        }
        return nullptr;
    }

  protected:
    BaseStepLayer* m_screen = nullptr;

  private:
    platform_test::TempFolder m_overlay;
    int m_frames = 0;
};

}  // namespace eating_test
