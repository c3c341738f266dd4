// The decorated cake as next saves it for eating, drawn from the build's pack at 640x960: the
// vanilla cake, a topper grown to 1.5 and turned 45°, a sweet and a frosting piece at 0.5, on a
// transparent screen without the stand or a box.
#include <filesystem>
#include <memory>
#include <string>

#include "../RenderTestSupport.h"
#include "AdapterScreen.h"
#include "PelmoraFoodData.h"
#include "SL_DecorationLayer/SL_DecorationLayer.h"
#include "SharedGlobals.h"
#include "common/FillMaterialModel.h"
#include "common/KDGridView.h"
#include "common/UnitScrollView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/Input.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/unit/platform/TestSupport.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr float kStep = 1.0f / 60.0f;

void seconds(float duration) {
    for (int i = 0; i < int(duration * 60.0f + 0.5f); ++i)
        Director::getInstance()->mainLoop(kStep, false);
}

// A piece of `category` tapped in its column, landed, then placed by hand.
void place(SL_DecorationLayer* screen, int category, int index, const Vec2& at, float scale,
           float rotation) {
    screen->typeItemClick(0, screen->getStrip()->getItems().at(size_t(category)), category);
    seconds(0.6f);
    screen->onUnitCallback(0, screen->getColumn()->getItems().at(size_t(index)), index);
    seconds(1.1f);
    Node* model = screen->getDecorationLayer()->getChildren().back();
    model->setPosition(at);
    model->setScale(scale);
    model->setRotation(rotation);
}

class SavedCakeRender : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(renderer(), nullptr);
        FileUtils::getInstance()->setResourceRoot(PELMORA_PACK_DIR);
        FileUtils::getInstance()->setSearchPaths({"kelvra/"});
        FileUtils::getInstance()->setWritablePath(m_writable.path());
        registerEffectKinds();
        AudioEngine::getInstance()->useSilentBackend();
        Director::getInstance()->setFrameSize(Size(640, 960));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance()->clear();
        TextureCache::getInstance()->removeAllTextures();
        Director::getInstance()->setFrameSize(Size(FRAME_WIDTH, FRAME_HEIGHT));
        Director::getInstance()->setDesignResolutionSize(FRAME_WIDTH, FRAME_HEIGHT,
                                                         ResolutionPolicy::ShowAll);
    }
    platform_test::TempFolder m_writable;
};

TEST_F(SavedCakeRender, TheCakeAndItsPiecesOnATransparentScreen) {
    LogCapture quiet;
    g_choose_waste = "vanilla";
    PelmoraFoodData::setFoodIndex(0);
    SL_DecorationLayer* screen = SL_DecorationLayer::create();
    Scene* scene = Scene::create();
    scene->addChild(screen);
    Director::getInstance()->runWithScene(scene);
    seconds(2.6f);
    // The cake's middle on the screen.
    const Vec2 cake(269, 440);
    place(screen, 2, 1, cake + Vec2(0, 100), 1.5f, 45.0f);
    place(screen, 3, 2, cake + Vec2(-80, -60), 1.0f, 0.0f);
    place(screen, 1, 1, cake + Vec2(60, -40), 0.5f, 0.0f);
    // The topper touched just before next: its box must stay out of the picture.
    auto* topper =
        static_cast<FillMaterialModel*>(screen->getDecorationLayer()->getChildren().at(0));
    input::touchBegan(cake + Vec2(0, 100));
    seconds(kStep);
    input::touchEnded(cake + Vec2(0, 100));
    seconds(kStep);
    ASSERT_TRUE(topper->isSelected());
    screen->saveCake();

    Image saved;
    ASSERT_TRUE(saved.initWithImageFile(m_writable.path() + "eatFood0.png"));
    ASSERT_EQ(saved.getWidth(), 640);
    ASSERT_EQ(saved.getHeight(), 960);
    EXPECT_TRUE(matchesReference(saved, "saved_cake"));
    // Rows top to bottom: the corners and the stand's place are exactly clear, the cake solid.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 0}, {0, 959}, {639, 959}})
        EXPECT_EQ(pixelAt(saved, x, y).a, 0) << x << "," << y;
    EXPECT_EQ(pixelAt(saved, 269, 959 - 250).a, 0) << "the stand is in the picture";
    EXPECT_EQ(pixelAt(saved, 269, 959 - 200).a, 0) << "the stand's foot is in the picture";
    EXPECT_EQ(pixelAt(saved, 269 - 100, 959 - 440).a, 255) << "no cake";
}

}  // namespace
