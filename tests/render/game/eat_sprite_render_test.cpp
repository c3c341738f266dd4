// What a bitten food looks like: holes where the bite pictures are solid enough, and a
// darker rim of the inside picture round each of them.
#include <cmath>
#include <string>

#include "../RenderTestSupport.h"
#include "common/EatSprite.h"
#include "engine/events/Touch.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace render_test;

namespace {

const Color4B SKY(90, 170, 230, 255);
const Color4B DOUGH(230, 170, 80, 255), CRUST(200, 120, 60, 255);
const Vec2 FOOD_CENTRE(80, 120);

Color4B darker(const Color4B& c) {
    return Color4B(uint8_t(c.r * 0.8f), uint8_t(c.g * 0.8f), uint8_t(c.b * 0.8f), 255);
}

// A 40 x 40 bite picture whose alpha depends on the distance from its middle; written once
// per test into the output folder and named by its full path.
std::string bitePicture(const std::string& name, const std::function<uint8_t(float)>& alpha) {
    Image* image = makeImage(40, 40, [&alpha](int x, int y) {
        return Color4B(255, 255, 255, alpha(std::hypot(x + 0.5f - 20.0f, y + 0.5f - 20.0f)));
    });
    std::string path = outputDir() + "/" + name + ".png";
    image->savePng(path, true);
    return path;
}

// A 100 x 100 food (dough on the left, crust on the right) with itself as the inside picture,
// over a sky-blue table.
Scene* foodScene(EatSprite** eater, const std::string& bite) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(SKY));
    auto half = [](int x, int) { return x < 50 ? DOUGH : CRUST; };
    *eater = EatSprite::create();
    (*eater)->setCheckEnable(false);
    (*eater)->bitePicture = bite;
    (*eater)->biteParticle = "none.plist";  // no crumbs: they are random
    (*eater)->setPosition(FOOD_CENTRE);
    (*eater)->addSprite(Sprite::createWithTexture(makeTexture(100, 100, half)));
    (*eater)->addDownSprite(Sprite::createWithTexture(makeTexture(100, 100, half)));
    scene->addChild(*eater);
    return scene;
}

void bite(EatSprite* eater, const Vec2& at) {
    Touch touch;
    touch.begin(at);
    ASSERT_TRUE(eater->onTouchBegin(&touch, nullptr));
    eater->onTouchEnded(&touch, nullptr);
}

// A pixel of the screen picture at a point in design units (y up).
Color4B screenPixel(const Image& frame, const Vec2& at) {
    return pixelAt(frame, int(std::floor(at.x)), FRAME_HEIGHT - 1 - int(std::floor(at.y)));
}

}  // namespace

TEST(EatSpriteRender, TwoOverlappingBitesShowHolesWithADarkerRim) {
    LogCapture quiet;
    EatSprite* eater = nullptr;
    Scene* scene =
        foodScene(&eater, bitePicture("bite_disc", [](float r) { return r <= 20 ? 255 : 0; }));
    bite(eater, FOOD_CENTRE + Vec2(-12, 0));
    bite(eater, FOOD_CENTRE + Vec2(12, 10));
    Image* frame = renderToScreen(scene);
    EXPECT_TRUE(matchesReference(*frame, "eat_sprite_two_bites"));
    EXPECT_TRUE(pixelNear(*frame, 68, 119, SKY, 0));  // the first hole's middle
    EXPECT_TRUE(pixelNear(*frame, 80, 114, SKY, 0));  // where the holes meet
    const Vec2 firstRim = FOOD_CENTRE + Vec2(-12 - 18.5f, 0.5f);
    EXPECT_EQ(screenPixel(*frame, firstRim), darker(DOUGH));
    const Vec2 secondRim = FOOD_CENTRE + Vec2(12 + 18.5f, 10.5f);
    EXPECT_EQ(screenPixel(*frame, secondRim), darker(CRUST));
    EXPECT_EQ(screenPixel(*frame, FOOD_CENTRE + Vec2(-40.5f, -30.5f)), DOUGH);
    EXPECT_EQ(screenPixel(*frame, FOOD_CENTRE + Vec2(40.5f, -30.5f)), CRUST);
}

// Rings of the bite picture: solid up to 10 from the middle, 6 % opaque to 15, 4.7 % to 20.
// The food goes wherever the picture is more than 5 % opaque; the inside picture only where
// its 0.85-scaled copy is (rings 8.5, 12.75 and 17 units out).
TEST(EatSpriteRender, PicturesVanishOnlyWhereTheBiteIsMoreThanFivePercentOpaque) {
    LogCapture quiet;
    EatSprite* eater = nullptr;
    Scene* scene = foodScene(&eater, bitePicture("bite_rings", [](float r) -> uint8_t {
        return r <= 10 ? 255 : r <= 15 ? 16 : r <= 20 ? 12 : 0;
    }));
    bite(eater, FOOD_CENTRE);
    Image* frame = renderToScreen(scene);
    struct Case {
        float distance;
        Color4B seen;
    };
    for (const Case& c : {Case{5, SKY}, Case{11.5f, SKY}, Case{14.5f, darker(CRUST)},
                          Case{16.5f, CRUST}, Case{25, CRUST}}) {
        EXPECT_EQ(screenPixel(*frame, FOOD_CENTRE + Vec2(c.distance, 0.5f)), c.seen)
            << c.distance << " units from the bite's middle";
    }
}
