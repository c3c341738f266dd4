// The picture the decoration screen saves for the eating screen: only the food, the icing
// cut to the food's outline, the stamps and pieces on it, and nothing of the screen around.
// The screen and its column come from the built pack; a 120 x 120 "food" and plain-coloured
// pictures of it are laid over the pack so that single pixels can be checked exactly.
#include <cmath>
#include <cstdlib>
#include <string>

#include "../../unit/platform/TestSupport.h"
#include "../RenderTestSupport.h"
#include "AdapterScreen.h"
#include "DecorationLayer/DecorationLayer.h"
#include "PelmoraFoodData.h"
#include "common/BaseStepLayer.h"
#include "common/CheckBoxListView.h"
#include "common/EventSprite.h"
#include "common/MyScollView.h"
#include "common/StudioLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/fx/EffectKinds.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/WidgetReaders.h"
#include "tests/support/GamePlay.h"

using namespace engine;
using namespace render_test;
using test_support::GamePlay;

namespace {

constexpr int kFood = 120;
const Color4B DOUGH(200, 140, 70, 255), ICING(240, 100, 160, 255), CANDY(60, 200, 90, 255),
    FRUIT(220, 40, 40, 255), TART(250, 210, 90, 255), RIM(150, 90, 40, 255), NUT(120, 70, 30, 255);
const Color4B CLEAR(0, 0, 0, 0);

void stroke(const Vec2& from, const Vec2& to) {
    input::touchBegan(from);
    GamePlay::frames(1);
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        input::touchMoved(from + (to - from) * (static_cast<float>(i) / kSteps));
        GamePlay::frames(1);
    }
    input::touchEnded(to);
    GamePlay::frames(1);
}

Color4B inDisc(int x, int y, float radius, const Color4B& inside, const Color4B& outside) {
    const float distance = std::hypot(x + 0.5f - kFood / 2.0f, y + 0.5f - kFood / 2.0f);
    return distance <= radius ? inside : outside;
}

class DecorationSavedPicture : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils* files = FileUtils::getInstance();
        ASSERT_TRUE(files->setResourceRoot(PELMORA_PACK_DIR));
        files->setSearchPaths(
            {m_pictures.path(), std::string(PELMORA_TEST_DATA) + "/decoration/", "kelvra/"});
        files->setWritablePath(m_writable.path());
        ui::registerWidgetReaders();
        registerEffectKinds();
        AudioEngine::getInstance()->useSilentBackend();
        Director::getInstance()->setFrameSize(Size(640, 960));
        AdapterScreen::getInstance()->setUpScreenAdapter(640, 960);
        BaseStepLayer::keyBack = nullptr;
        PelmoraFoodData::setCookieFlavor(2);
        PelmoraFoodData::setShape(3);
        PelmoraFoodData::setPlatePath("");
        PelmoraFoodData::setForksPath("");
        PelmoraFoodData::eatFoodPath = {};
        std::srand(7);
        PelmoraFoodData::foodIndex = 1;
        writeCookiePictures();
        writeTartPictures();
    }
    void TearDown() override {
        if (input::isTouchDown())
            input::touchCancelled(Vec2());
        setTraceSink(nullptr);
        Director* director = Director::getInstance();
        director->reset();
        director->getEventDispatcher()->setEnabled(true);
        director->getEventDispatcher()->removeAllEventListeners();
        TextureCache::getInstance()->removeAllTextures();
        director->setFrameSize(Size(FRAME_WIDTH, FRAME_HEIGHT));
        director->setDesignResolutionSize(FRAME_WIDTH, FRAME_HEIGHT, ResolutionPolicy::ShowAll);
        FileUtils::getInstance()->setSearchPaths({});
        PelmoraFoodData::foodIndex = 1;
    }

    void writePicture(const std::string& relative, int width, int height, const PixelFunction& f) {
        m_pictures.write(relative, "");
        ASSERT_TRUE(makeImage(width, height, f)->savePng(m_pictures.path() + relative, true));
    }
    // A dough disc, a full square of icing (the clip cuts it to the disc), a candy square and
    // a fruit square.
    void writeCookiePictures() {
        writePicture(PelmoraFoodData::getDecorationFood(), kFood, kFood,
                     [](int x, int y) { return inDisc(x, y, 50, DOUGH, CLEAR); });
        writePicture(PelmoraFoodData::getDecIcing(0), kFood, kFood, [](int, int) { return ICING; });
        writePicture("category/candy/candy0.png", 16, 16, [](int, int) { return CANDY; });
        writePicture("category/cookie_fruit/cookie_fruit0.png", 20, 20,
                     [](int, int) { return FRUIT; });
    }
    // A tart disc with a rim ring laid over it; the rim stencil, which stands at a fixed place
    // of "food", is opaque except over the filling (within 40 of the food's middle).
    void writeTartPictures() {
        writePicture("png/Fruit Tart/4/send.png", kFood, kFood,
                     [](int x, int y) { return inDisc(x, y, 50, TART, CLEAR); });
        writePicture("png/Fruit Tart/4/send2.png", kFood, kFood, [](int x, int y) {
            return inDisc(x, y, 40, CLEAR, inDisc(x, y, 50, RIM, CLEAR));
        });
        constexpr int kStencilWidth = 606, kStencilHeight = 514;
        // Picture (x, y) from its top-left is food point (x - 0.0, 513.65 - y).
        writePicture("png/Fruit Tart/4/send3.png", kStencilWidth, kStencilHeight, [](int x, int y) {
            const float fx = x + 0.5f, fy = 513.65f - (y + 0.5f);
            const bool filling = std::hypot(fx - 60, fy - 60) <= 40;
            return filling ? CLEAR : Color4B(255, 255, 255, 255);
        });
        writePicture("category/nuts/nuts0.png", 16, 16, [](int, int) { return NUT; });
    }

    DecorationLayer* enter(unsigned food) {
        PelmoraFoodData::foodIndex = food;
        m_screen = DecorationLayer::create();
        Scene* scene = Scene::create();
        scene->addChild(m_screen);
        Director::getInstance()->runWithScene(scene);
        GamePlay::frames(1);
        GamePlay::seconds(2.4f);
        return m_screen;
    }
    Node* find(const std::string& name) const {
        return m_screen->getStudioLayer()->getNodeByName(name);
    }
    void choose(size_t tabIndex, size_t itemIndex) {
        if (m_screen->getTabs()->getSelectedIndex() != tabIndex) {
            GamePlay::tapAt(GamePlay::centreOf(m_screen->getTabs()->getBox(tabIndex)));
            GamePlay::seconds(1.1f);
        }
        GamePlay::tapAt(GamePlay::centreOf(m_screen->getItemList()->getItem(itemIndex)));
    }
    // A point of "food" (y up from its lower-left corner) on the screen.
    Vec2 onFood(float x, float y) const { return find("food")->convertToWorldSpace(Vec2(x, y)); }
    // Next pressed; the saved picture read back, with the trace of the press.
    Image* pressNext(const std::string& savedName) {
        Node* food = find("food");
        const Vec2 position = food->getPosition();
        const Vec2 anchor = food->getAnchorPoint();
        setTraceSink([this](const std::string& event, const TraceFields& fields) {
            for (const auto& [key, value] : fields)
                if (event == "saved" && key == "path")
                    m_savedTrace.push_back(value);
        });
        m_screen->touchEnd(static_cast<ui::Widget*>(find("btn_next")));
        setTraceSink(nullptr);
        EXPECT_EQ(food->getPosition(), position);
        EXPECT_EQ(food->getAnchorPoint(), anchor);
        EXPECT_EQ(m_savedTrace.size(), 1u);
        const std::string path = m_writable.path() + savedName;
        if (!m_savedTrace.empty()) {
            EXPECT_EQ(m_savedTrace.front(), path);
        }
        auto* image = new Image();
        EXPECT_TRUE(image->initWithImageFile(path)) << path;
        image->autorelease();
        return image;
    }
    // A pixel of the saved picture at a point of "food" (y up).
    static Color4B saved(const Image& picture, int x, int y) {
        return pixelAt(picture, x, kFood - 1 - y);
    }

    platform_test::TempFolder m_pictures, m_writable;
    DecorationLayer* m_screen = nullptr;
    std::vector<std::string> m_savedTrace;
};

TEST_F(DecorationSavedPicture, TheCookieKeepsItsIcingInsideItsOutlineAndShowsNothingElse) {
    LogCapture quiet;
    enter(1);
    choose(0, 0);                             // the first icing
    stroke(onFood(10, 90), onFood(150, 90));  // across the disc and beyond its right edge
    choose(1, 0);                             // a candy
    GamePlay::tapAt(onFood(90, 55));
    choose(3, 0);  // a fruit piece, its box showing
    GamePlay::seconds(DecorationLayer::kFlySeconds + 0.1f);
    Image* picture = pressNext("eatFood1.png");
    ASSERT_EQ(picture->getWidth(), kFood);
    ASSERT_EQ(picture->getHeight(), kFood);
    EXPECT_EQ(PelmoraFoodData::eatFoodPath[1], "eatFood1.png");
    EXPECT_TRUE(matchesReference(*picture, "decoration_saved_cookie"));
    struct Pixel {
        int x, y;
        Color4B seen;
        const char* what;
    };
    for (const Pixel& p : {Pixel{60, 90, ICING, "icing on the cookie"},
                           Pixel{25, 90, ICING, "icing at the cookie's left side"},
                           Pixel{110, 90, CLEAR, "the stroke beyond the cookie's edge"},
                           Pixel{80, 30, DOUGH, "dough where nothing was painted"},
                           Pixel{90, 55, CANDY, "the candy's middle"},
                           Pixel{119, 119, CLEAR, "a corner: no plate, tabs or background"},
                           Pixel{119, 0, CLEAR, "the other corner"}}) {
        EXPECT_TRUE(pixelNear(*picture, p.x, kFood - 1 - p.y, p.seen, 2)) << p.what;
    }
    // The fruit piece is in the picture, its box and buttons are not.
    size_t fruit = 0, foreign = 0;
    for (int y = 0; y < kFood; ++y) {
        for (int x = 0; x < kFood; ++x) {
            const Color4B c = saved(*picture, x, y);
            fruit += c == FRUIT;
            foreign += c.a != 0 && c != FRUIT && c != DOUGH && c != ICING && c != CANDY &&
                       std::hypot(x + 0.5f - 60, y + 0.5f - 60) > 52;
        }
    }
    EXPECT_GT(fruit, 100u);
    EXPECT_EQ(foreign, 0u) << "pixels of neither the food nor what was put on it";
}

TEST_F(DecorationSavedPicture, TheTartHidesStampsOverItsRimAndLeavesThePlateOut) {
    LogCapture quiet;
    enter(2);
    choose(3, 0);  // a plate: it lies outside "food"
    GamePlay::seconds(DecorationLayer::kFlySeconds + DecorationLayer::kPlatePopSeconds + 0.1f);
    choose(0, 0);                      // a nut
    GamePlay::tapAt(onFood(60, 60));   // on the filling
    GamePlay::tapAt(onFood(15, 105));  // over the stencil's opaque part, beyond the tart
    GamePlay::tapAt(onFood(60, 105));  // over the rim
    Image* picture = pressNext("eatFood2.png");
    ASSERT_EQ(picture->getWidth(), kFood);
    ASSERT_EQ(picture->getHeight(), kFood);
    EXPECT_EQ(PelmoraFoodData::eatFoodPath[2], "eatFood2.png");
    EXPECT_TRUE(matchesReference(*picture, "decoration_saved_tart"));
    EXPECT_TRUE(pixelNear(*picture, 60, kFood - 1 - 60, NUT, 2)) << "the nut on the filling";
    EXPECT_TRUE(pixelNear(*picture, 15, kFood - 1 - 105, CLEAR, 0)) << "the nut beyond the tart";
    EXPECT_TRUE(pixelNear(*picture, 60, kFood - 1 - 105, RIM, 2)) << "the nut under the rim";
    EXPECT_TRUE(pixelNear(*picture, 60, kFood - 1 - 80, TART, 2)) << "the filling";
    EXPECT_TRUE(pixelNear(*picture, 0, 0, CLEAR, 0)) << "a corner: no tray, plate or table";
}

}  // namespace
