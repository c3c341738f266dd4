// An egg poured into the tart's filling on the built pack with a GL context, so its pictures
// are real: the shell cracks open through three pictures to the egg lying in the filling.
#include <string>

#include "FruitTartIngredients/FruitTartIngredients.h"
#include "common/DragFall.h"
#include "common/StudioLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/BuiltPackGLTest.h"

namespace {

class EggCrackTest : public test_support::BuiltPackGLTest {
  protected:
    static void frames(int count) {
        for (int i = 0; i < count; ++i)
            director()->mainLoop(1.0f / 60.0f, false);
    }
    static engine::Texture2D* texture(const std::string& picture) {
        return engine::TextureCache::getInstance()->getTextureForKey(
            engine::FileUtils::getInstance()->fullPathForFilename(picture));
    }
};

TEST_F(EggCrackTest, TheEggCracksThroughThreeShellsToItsOwnPictureAndIsCountedAt1_2Seconds) {
    auto* screen = FruitTartIngredients::create();
    ASSERT_NE(screen, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(screen);
    director()->runWithScene(scene);
    frames(1 + 150);  // the first batch is in
    auto* egg =
        dynamic_cast<engine::Sprite*>(screen->getStudioLayer()->getNodeByName("egg0Inbowl"));
    auto* fall = static_cast<DragFall*>(
        screen->getStudioLayer()->getNodeByName("egg0")->getComponent("DragFall"));
    ASSERT_NE(egg, nullptr);
    ASSERT_NE(fall, nullptr);
    engine::Texture2D* own = egg->getTexture();
    ASSERT_NE(own, nullptr);
    fall->pouring();
    const std::string shells[] = {"png/cookies/2/bowl_egg0.png", "png/cookies/2/bowl_egg1.png",
                                  "png/cookies/2/bowl_egg2.png"};
    // At 0.1, 0.4 and 0.7 s: well inside each 0.3 s shell, then the egg's own picture at 1.0 s.
    for (const std::string& shell : shells) {
        frames(shell == shells[0] ? 6 : 18);
        ASSERT_NE(texture(shell), nullptr) << shell;
        EXPECT_EQ(egg->getTexture(), texture(shell)) << shell;
    }
    frames(18);
    EXPECT_EQ(egg->getTexture(), own);
    frames(11);  // a frame before 1.2 s
    EXPECT_EQ(screen->getPouredCount(), 0);
    frames(2);
    EXPECT_EQ(screen->getPouredCount(), 1);
}

}  // namespace
