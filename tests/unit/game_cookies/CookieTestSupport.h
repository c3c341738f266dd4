#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../platform/TestSupport.h"
#include "AdapterScreen.h"
#include "common/BaseStepLayer.h"
#include "common/DragFall.h"
#include "common/StudioLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/ui/WidgetReaders.h"
#include "tests/support/ScreenTestConditions.h"

namespace cookie_test {

constexpr float kFrame = 1.0f / 60.0f;

// The screens' start-up conditions without a GL context: scene files from a temporary pack
// (pictures left out: their sprites come up empty), the scene-file kinds, silent audio and the
// design frame. Frames run at the fixed 1/60 s step.
class CookieTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(test_support::useGameConditions(pack.path())); }
    void TearDown() override { test_support::endScreens(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            director()->mainLoop(kFrame, false);
    }
    static void seconds(float duration) { frames(static_cast<int>(duration * 60.0f + 0.5f)); }

    // A scene holding `layer`, running and past its first frame, its entry finished.
    static engine::Scene* runWith(engine::Node* layer) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer);
        director()->runWithScene(scene);
        frames(1);
        return scene;
    }

    // One of the game's own scene or particle files, copied from the asset sources.
    void copyAsset(const std::string& folder, const std::string& relative) const {
        const std::string sources = std::string(PELMORA_TEST_DATA) + "/../../assets/";
        pack.write("kelvra/" + relative,
                   platform_test::readFile(sources + folder + "/" + relative));
    }

    // A finger resting on a studio button for `held` seconds before it lifts.
    static void holdPress(BaseStepLayer* screen, engine::ui::Widget* button, float held) {
        screen->getStudioLayer()->touchBtn(button, engine::ui::TouchEventType::BEGAN);
        seconds(held);
        screen->getStudioLayer()->touchBtn(button, engine::ui::TouchEventType::ENDED);
    }

    static DragFall* dragFallOf(engine::Node* node) {
        return node ? static_cast<DragFall*>(node->getComponent("DragFall")) : nullptr;
    }

    platform_test::TempFolder pack;
};

}  // namespace cookie_test
