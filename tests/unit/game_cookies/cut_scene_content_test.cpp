// The cutting table's files in the built pack: every node the screen looks up, with the start
// states and sizes its behaviour relies on, and exactly the ten numbered cutter icons.
#include <algorithm>
#include <string>
#include <vector>

#include "CookieTestSupport.h"
#include "common/NodeHelper.h"
#include "common/StudioLayer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/studio/AudioComponent.h"
#include "engine/ui/Button.h"
#include "tests/support/SharedGLContext.h"

namespace {

using cookie_test::CookieTest;

const std::string kPack = PELMORA_PACK_DIR;

class CutSceneContentTest : public CookieTest {
  protected:
    void SetUp() override {
        // The dough's rectangle is its picture's size.
        ASSERT_NE(test_support::sharedGLContext(), nullptr);
        // The base set-up runs first and the pack's root is set after it, so this root is the one
        // in force when StudioLayer::create looks for the scene file.
        CookieTest::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(kPack);
        scene = StudioLayer::create("CookieCut.csb");
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override {
        CookieTest::TearDown();
        // The texture cache is shared by the whole process, so the pack's pictures are dropped
        // here and do not carry over into the next test.
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    engine::Node* find(const std::string& name) const { return scene->getNodeByName(name); }
    // A missing node counts as having no sound, so callers can pass a failed lookup straight in.
    // Both names must match: the child "Audio" and the component "Audio" on it.
    static bool hasSound(engine::Node* node) {
        engine::Node* audio = node ? node->getChildByName("Audio") : nullptr;
        return audio && audio->getComponent("Audio");
    }

    StudioLayer* scene = nullptr;
};

TEST_F(CutSceneContentTest, EveryNodeIsThereWithItsStartState) {
    struct Expected {
        const char* name;
        bool sprite;
        bool hidden;
    };
    // A false in the second column does not forbid a sprite, it only leaves the type unchecked in
    // the loop. The two buttons and the particle system get their own casts further down.
    const Expected nodes[] = {
        {"dough", true, false},     {"toolBg", true, true},           {"finger", true, true},
        {"text", true, true},       {"btn_next_light", true, true},   {"btn_next", false, true},
        {"btn_reset", false, true}, {"mixEndPraticle", false, false},
    };
    for (const Expected& expected : nodes) {
        engine::Node* node = find(expected.name);
        ASSERT_NE(node, nullptr) << expected.name;
        EXPECT_EQ(node->isVisible(), !expected.hidden) << expected.name;
        if (expected.sprite) {
            EXPECT_NE(dynamic_cast<engine::Sprite*>(node), nullptr) << expected.name;
        }
    }
    for (const char* button : {"btn_next", "btn_reset"})
        EXPECT_NE(dynamic_cast<engine::ui::Button*>(find(button)), nullptr) << button;
    EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(find("mixEndPraticle")), nullptr);
    EXPECT_TRUE(hasSound(find("mixEndPraticle")));
    EXPECT_TRUE(hasSound(find("dough")));
    // The hint ends at half the screen's size in the finger's parent space.
    EXPECT_EQ(find("finger")->getParent(), scene->getRoot());
}

TEST_F(CutSceneContentTest, TheSixPlacesLieApartOnTheUnscaledDoughAndMissItsMiddle) {
    engine::Node* dough = find("dough");
    ASSERT_NE(dough, nullptr);
    EXPECT_FLOAT_EQ(dough->getScale(), 1.0f);
    // World rectangles are compared throughout, so the result does not depend on which parent the
    // places hang under.
    const engine::Rect sheet = NodeHelper::getNodeRectInWorld(dough);
    EXPECT_GT(sheet.size.width, 400.0f);
    std::vector<engine::Rect> places;
    for (int place = 0; place < 6; ++place) {
        engine::Node* limit = find("limit_" + std::to_string(place));
        ASSERT_NE(limit, nullptr) << place;
        const engine::Rect rect = NodeHelper::getNodeRectInWorld(limit);
        EXPECT_GE(rect.size.width, 120.0f) << place;
        EXPECT_GE(rect.size.height, 120.0f) << place;
        // Both rectangles are upright, so having the lower left and the upper right corner inside
        // the sheet means the whole place is inside.
        EXPECT_TRUE(
            sheet.containsPoint(rect.origin) &&
            sheet.containsPoint(rect.origin + engine::Vec2(rect.size.width, rect.size.height)))
            << place;
        // The list holds just the places before this one, so each pair is compared once: nothing
        // for place 0, five checks for place 5, 15 in all.
        for (const engine::Rect& other : places)
            EXPECT_FALSE(other.intersectsRect(rect)) << place;
        EXPECT_FALSE(rect.containsPoint(sheet.center())) << place;
        places.push_back(rect);
    }
}

TEST_F(CutSceneContentTest, TheCutterFolderHoldsExactlyTheTenNumberedIcons) {
    const std::string folder = kPack + "/kelvra/png/cookies/4/cutter_big/";
    std::vector<std::string> names = platform_test::entriesOf(folder + "cutter_small");
    // Sorted because the comparison below is by position. With one-digit numbers the alphabetical
    // order is also the numeric one; a "cutter_small10.png" would land between 1 and 2, and the
    // expected list would then have to be sorted as well.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    for (int shape = 0; shape < 10; ++shape)
        expected.push_back("cutter_small" + std::to_string(shape) + ".png");
    EXPECT_EQ(names, expected);
    for (int shape = 0; shape < 10; ++shape) {
        for (const std::string& picture :
             {folder + "cutter_small/cutter_small" + std::to_string(shape) + ".png",
              folder + "cutter_big" + std::to_string(shape) + ".png"}) {
            engine::Image image;
            ASSERT_TRUE(image.initWithImageFile(picture)) << picture;
            EXPECT_LE(image.getHeight(), 129) << picture;
            EXPECT_GE(image.getWidth(), 100) << picture;
        }
    }
}

}  // namespace
