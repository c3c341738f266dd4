/*
 * Checks the static record of what the player chose and saved: the picture and scene paths built
 * from it, and the pictures written into the writable folder. Tests set choices through the
 * record's setters or its fields, then compare the paths it returns. Saved foods are remembered by
 * file name in one slot for each of three foods, and an empty slot means not saved. Since the
 * record is static, it is reset around each test. The saving tests also need a scene and a
 * renderer, so they have a fixture of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameServicesTest.h"
#include "PelmoraFoodData.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using game_services_test::SceneTest;
using game_services_test::writePicture;
using platform_test::TempFolder;
using Paths = std::vector<std::string>;
using Data = PelmoraFoodData;

namespace {

// Every test starts from the record as a fresh run has it.
void resetRecord() {
    Data::foodIndex = 0;
    Data::cookieFlavor = 2;
    Data::cookieShape = 0;
    // Six cookies on the tray, all of shape 0.
    Data::cookieShapes.assign(6, 0);
    Data::platesPaths = {};
    Data::forksPath.clear();
    Data::eatFoodPath = {};
}

class FoodRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetRecord();
        // A temporary folder stands in for the writable one, so saved pictures and expected paths
        // stay within the test.
        FileUtils::getInstance()->setWritablePath(m_writable.path());
    }
    // The record outlives the fixture, so the choices of the last test are cleared for whatever
    // runs next.
    void TearDown() override { resetRecord(); }
    TempFolder m_writable;
};

struct PathCase {
    const char* name;
    // Runs on a freshly reset record, before build. Both are functions so that the paths are
    // computed after the choice and not while the table is being filled.
    std::function<void()> choose;
    std::function<Paths()> build;
    Paths expected;
};

std::string one(const std::string& path) {
    return path;
}

TEST_F(FoodRecordTest, PathBuilders) {
    // Flavour names go into the file names exactly as the table spells them, so "Blueberry" keeps
    // its capital where "strawberry" has none. Flavour 8 has no name there and gives an empty list
    // instead of reading past the end.
    const PathCase cases[] = {
        {"dough before any choice",
         [] {},
         Data::getMixingCookie,
         {"png/cookies/2/cookie2_strawberry0.png", "png/cookies/2/cookie2_strawberry1.png",
          "png/cookies/2/cookie2_strawberry2.png", "png/cookies/2/cookie2_strawberry3.png",
          "png/cookies/2/cookie2_strawberry4.png"}},
        {"dough of flavour 3 keeps its capital",
         [] { Data::setCookieFlavor(3); },
         [] { return Paths{Data::getMixingCookie().front()}; },
         {"png/cookies/2/cookie3_Blueberry0.png"}},
        {"dough of a flavour past the table",
         [] { Data::cookieFlavor = 8; },
         Data::getMixingCookie,
         {}},
        {"vanilla scenes",
         [] { Data::setCookieFlavor(6); },
         [] {
             return Paths{Data::getCookieVanillaBottle(), Data::getCookieVanilla()};
         },
         {"vanillaBottle/cookie_6.csb", "vanillaInbowl/cookie_6.csb"}},
        {"rolling stages",
         [] { Data::setCookieFlavor(5); },
         Data::getRollCookie,
         {"png/cookies/3/cookies5_1.png", "png/cookies/3/cookies5_3.png",
          "png/cookies/3/cookies5_7.png", "png/cookies/3/cookies5_8.png"}},
        {"baked cookies follow the tray",
         [] {
             Data::setCookieFlavor(11);
             // The order of the tray is kept and shapes are not sorted: 3, 0, 12 gives files
             // ending in _3, _0 and _12, all from the folder of flavour 11.
             Data::setCookieShapes({3, 0, 12});
         },
         Data::getBakeEndCookie,
         {"png/cookies/6/cookies11/cookies11_3.png", "png/cookies/6/cookies11/cookies11_0.png",
          "png/cookies/6/cookies11/cookies11_12.png"}},
        {"cookie scenes and title",
         [] { Data::setFoodIndex(1); },
         [] {
             return Paths{Data::getEatLayerPath(), Data::getListViewPath(),
                          Data::getDecorateTtitle()};
         },
         {"eatFood/food_1.csb", "listView/food_1.csb", "ui/dec/text_cookie.png"}},
        {"fruit tart title",
         [] { Data::setFoodIndex(2); },
         [] { return Paths{Data::getDecorateTtitle()}; },
         {"ui/dec/text_fruittart.png"}},
        {"cookie categories",
         [] { Data::setFoodIndex(1); },
         Data::getDecorateCategore,
         {"icing", "candy", "cookie_cream", "cookie_fruit"}},
        {"cake gets the fruit tart's categories",
         [] {},
         Data::getDecorateCategore,
         {"nuts", "cream", "topping", "plates", "forks"}},
        {"icings of shape 3",
         [] { Data::setShape(3); },
         [] {
             // The first four icings belong to the shape: 3 * 4 + 0 = 12, and indexes 2 and 3 give
             // 14 and 15. From index 4 on they are shared by all shapes and numbered 36 + index,
             // so 4 gives 40 and 5 gives 41.
             return Paths{Data::getDecIcing(0), Data::getDecIcing(2), Data::getDecIcing(3),
                          Data::getDecIcing(4), Data::getDecIcing(5)};
         },
         {"category/icing/icing12.png", "category/icing/icing14.png", "category/icing/icing15.png",
          "category/icing/icing40.png", "category/icing/icing41.png"}},
        {"cookie to decorate",
         [] {
             // A cookie's picture needs both flavour and shape: 4 and 2 give
             // cookies4/cookies4_2.png.
             Data::setFoodIndex(1);
             Data::setCookieFlavor(4);
             Data::setShape(2);
         },
         [] { return Paths{one(Data::getDecorationFood())}; },
         {"png/cookies/6/cookies4/cookies4_2.png"}},
        {"fruit tart never topped",
         [] { Data::setFoodIndex(2); },
         [] { return Paths{one(Data::getDecorationFood())}; },
         {"png/Fruit Tart/4/send.png"}},
        {"eating before anything was saved",
         [] {},
         [] { return Paths{one(Data::getEatPath())}; },
         {"png/cookies/6/cookies0/cookies0_0.png"}},
    };
    for (const PathCase& c : cases) {
        // Without this a choice would carry over into the next case, and cases with an empty
        // choose would no longer see the starting values.
        resetRecord();
        c.choose();
        EXPECT_EQ(c.build(), c.expected) << c.name;
    }
}

TEST_F(FoodRecordTest, IcingIconsAreFourOfTheShapeThenTheSharedOnes) {
    Data::setShape(2);
    Paths icons = Data::getIcingIcon();
    // Four icons of the shape and thirteen shared ones. Shape 2 starts at 2 * 4 = 8 and ends at
    // 11; the shared ones run from 40 to 52.
    ASSERT_EQ(icons.size(), 17u);
    EXPECT_EQ(icons[0], "icon_category/icing/icing8.png");
    EXPECT_EQ(icons[3], "icon_category/icing/icing11.png");
    EXPECT_EQ(icons[4], "icon_category/icing/icing40.png");
    EXPECT_EQ(icons[16], "icon_category/icing/icing52.png");
}

TEST_F(FoodRecordTest, EatPathsUseTheWritableFolderOnlyForSavedFoods) {
    // The slot holds the bare file name. The writable folder is put in front when the path is
    // asked for, while the two unsaved foods fall back to a cookie picture from the pack.
    Data::eatFoodPath[2] = "eatFood2.png";
    EXPECT_EQ(Data::getAllEatPath(),
              (Paths{"png/cookies/6/cookies0/cookies0_0.png",
                     "png/cookies/6/cookies0/cookies0_0.png", m_writable.path() + "eatFood2.png"}));
    Data::setFoodIndex(2);
    EXPECT_EQ(Data::getEatPath(), m_writable.path() + "eatFood2.png");
}

struct AllFoodsCase {
    // One flag for each food, by its index.
    std::array<bool, 3> saved;
    bool expected;
};

TEST_F(FoodRecordTest, AllFoodsPlayedOnlyWhenEachWasSavedInThisRun) {
    // Pictures of an earlier run lie on disk and count for nothing.
    for (int food = 0; food < 3; ++food)
        m_writable.write("eatFood" + std::to_string(food) + ".png", "old");
    const AllFoodsCase cases[] = {
        {{false, false, false}, false}, {{true, true, false}, false}, {{false, true, true}, false},
        {{true, false, true}, false},   {{true, true, true}, true},
    };
    for (const AllFoodsCase& c : cases) {
        // All three slots are written for each case, with an empty string for an unsaved food, so
        // nothing is left from the case before.
        for (int food = 0; food < 3; ++food)
            Data::eatFoodPath[food] =
                c.saved[food] ? "eatFood" + std::to_string(food) + ".png" : "";
        EXPECT_EQ(Data::checkPlayAllFoods(), c.expected) << c.saved[0] << c.saved[1] << c.saved[2];
    }
}

TEST_F(FoodRecordTest, ChoosingTheFruitTartAgainForgetsItsPlateAndTheFork) {
    Data::setFoodIndex(2);
    Data::setPlatePath("plate3.png");
    Data::setForksPath("fork1.png");
    Data::platesPaths[0] = "cake plate.png";
    // Choosing the food again starts it afresh: its own plate is cleared, and so is the fork,
    // which is one value and not kept per food. The plate in slot 0 belongs to another food and
    // stays.
    Data::setFoodIndex(2);
    EXPECT_EQ(Data::getPlatePath(), "");
    EXPECT_EQ(Data::getForksPath(), "");
    EXPECT_EQ(Data::getAllPlatePath()[0], "cake plate.png");
}

TEST_F(FoodRecordTest, AFoodThatDoesNotExistIsRefused) {
    Data::setFoodIndex(1);
    Data::setPlatePath("plate.png");
    // The valid indexes are 0 to 2. A refused index must change nothing, so the plate of food 1 is
    // not cleared either.
    Data::setFoodIndex(3);
    EXPECT_EQ(Data::getFoodIndex(), 1u);
    EXPECT_EQ(Data::getPlatePath(), "plate.png");
}

TEST_F(FoodRecordTest, UnsavedCakeAndFruitTartMakeNoSprite) {
    EXPECT_EQ(Data::createEatDonwFood(0), nullptr);
    EXPECT_EQ(Data::createEatDonwFood(2), nullptr);
}

// Saving needs GL: a render texture and the textures of the cache.
class FoodPictureTest : public SceneTest {
  protected:
    void SetUp() override {
        // The scene comes first because render textures need its renderer. TearDown goes the other
        // way round.
        SceneTest::SetUp();
        resetRecord();
        FileUtils::getInstance()->setWritablePath(m_writable.path());
    }
    void TearDown() override {
        resetRecord();
        SceneTest::TearDown();
    }
    // A plain fill is enough, since the tests tell one picture from another by its size.
    RenderTexture* paintedFood(int width, int height) {
        RenderTexture* food = RenderTexture::create(float(width), float(height));
        food->clear(0.9f, 0.6f, 0.2f, 1.0f);
        return food;
    }
    TempFolder m_writable;
};

TEST_F(FoodPictureTest, SavedFoodIsWhatTheEatingScreenLoadsPastTheOldPicture) {
    Data::setFoodIndex(2);
    std::string picture = m_writable.path() + "eatFood2.png";
    writePicture(picture, 8, 8, 255);
    // The old 8 x 8 picture is now in the cache under the very path the save will use. If saving
    // left it there, the sprites below would show 8 x 8 instead of 48 x 32.
    ASSERT_NE(TextureCache::getInstance()->addImage(picture), nullptr);

    Data::saveFood(paintedFood(48, 32));
    EXPECT_EQ(Data::eatFoodPath[2], "eatFood2.png");
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(Data::getEatPath(), picture);
    Sprite* eaten = Sprite::create(Data::getEatPath());
    ASSERT_NE(eaten, nullptr);
    EXPECT_EQ(eaten->getTexture()->getPixelsWide(), 48);
    EXPECT_EQ(eaten->getTexture()->getPixelsHigh(), 32);
    Sprite* again = Data::createEatDonwFood(2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTexture()->getPixelsWide(), 48);
}

TEST_F(FoodPictureTest, FailedSaveLeavesTheFoodUnfinished) {
    // The food counts as saved at first, so the test can see a failed save take that back. Keeping
    // the old name would point the eating screen at a picture that was not written.
    Data::eatFoodPath[0] = "eatFood0.png";
    // A folder in the picture's place can be neither deleted nor written over.
    m_writable.write("eatFood0.png/keep", "x");
    Data::saveFood(paintedFood(16, 16));
    EXPECT_EQ(Data::eatFoodPath[0], "");
    EXPECT_EQ(Data::getEatPath(), "png/cookies/6/cookies0/cookies0_0.png");
    EXPECT_FALSE(Data::checkPlayAllFoods());
}

TEST_F(FoodPictureTest, ToppedFruitTartIsDecoratedFromItsSavedPicture) {
    Data::setFoodIndex(2);
    Data::saveAddFruitFritTart(paintedFood(20, 10));
    std::string picture = m_writable.path() + "addFruitFritTart.png";
    EXPECT_EQ(Data::getDecorationFood(), picture);
    // The topped tart is a step on the way and has its own file. It does not fill the food's slot,
    // so the tart does not count as finished.
    EXPECT_EQ(Data::eatFoodPath[2], "");
    // The second save goes to the same path with a width of 30. The sprite must show 30, not the
    // 20 of the earlier picture.
    Data::saveAddFruitFritTart(paintedFood(30, 10));
    Sprite* shown = Sprite::create(Data::getDecorationFood());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTexture()->getPixelsWide(), 30);
}

TEST_F(FoodPictureTest, AFailedToppingSaveLeavesNoEarlierTartToBeShown) {
    Data::setFoodIndex(2);
    Data::saveAddFruitFritTart(paintedFood(20, 10));  // an earlier run's tart
    ASSERT_EQ(Data::getDecorationFood(), m_writable.path() + "addFruitFritTart.png");
    // Painted while the renderer is still there, so that only the saving fails.
    RenderTexture* topped = paintedFood(30, 10);
    // Without a renderer the picture cannot be read back, so it cannot be written.
    director()->setRenderer(nullptr);
    Data::saveAddFruitFritTart(topped);
    // Put back before the test ends, since the fixture's TearDown still follows.
    director()->setRenderer(m_renderer.get());
    // After the failure the untopped tart from the pack is shown. The picture saved earlier in
    // this test must not be offered in its place.
    EXPECT_EQ(Data::getDecorationFood(), "png/Fruit Tart/4/send.png");
}

}  // namespace
