// The cake on the eating screen, on the built pack: the picture the cake decoration saved, its
// stand or chosen plate, bites on a screen-sized picture, and the ways back and on. The
// eating screen is pushed over two stand-in scenes, the home and the cake decoration.
#include <nlohmann/json.hpp>

#include "ChooseFood.h"
#include "DecorationScene.h"
#include "EatLayer/EatLayer.h"
#include "EatLayer/EatLayer1.h"
#include "EatingTest.h"
#include "PelmoraFoodData.h"
#include "SL_DecorationLayer/SL_DecorationLayer.h"
#include "SharedGlobals.h"
#include "common/StudioLayer.h"
#include "engine/fx/EffectKinds.h"
#include "engine/render/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetReaders.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SavedCake.h"

using namespace engine;
using eating_test::EatingTest;

namespace {

// Both offsets run from the food's middle in design units with y pointing up, so negative means
// left and below. The cake's middle thus lies straight above the stand's: -51 - -51 = 0 across and
// -40 - -220 = 180 up.
const Vec2 kCakeFromFood(-51, -40);
const Vec2 kStandFromFood(-51, -220);
const char* const kStand = "png/cake/cream/stands.png";
const char* const kPlate = "png/cake/dec/plates/plates3.png";

// Half the content size is the middle in the node's own space, measured from its lower left
// corner; the conversion then takes in the placement of every parent, so nodes of different
// parents can be compared.
Vec2 worldCentre(Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

struct Frame {
    float width;
    float height;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
// failing case reads as 640x960 instead of raw bytes. It has to stay in the namespace of Frame.
void PrintTo(const Frame& frame, std::ostream* out) {
    *out << frame.width << "x" << frame.height;
}

// The eating fixture's GL context, frames and taps, on the built pack with its scene kinds.
class CakeEatingTest : public EatingTest {
  protected:
    // Runs after the base fixture so that the built pack and the temporary folder replace whatever
    // paths that one set. Food 0 is the cake, and the recorded foods are emptied so that a test
    // starts with none finished. Two tests call this again between their cases.
    void SetUp() override {
        EatingTest::SetUp();
        ASSERT_TRUE(FileUtils::getInstance()->setResourceRoot(PELMORA_PACK_DIR));
        FileUtils::getInstance()->setWritablePath(m_writable.path());
        ui::registerWidgetReaders();
        registerEffectKinds();
        PelmoraFoodData::eatFoodPath = {};
        PelmoraFoodData::setFoodIndex(0);
    }
    // The food data is static and outlives the fixture, so the record is emptied and the index put
    // back to 1 for the tests that follow in the same process.
    void TearDown() override {
        EatingTest::TearDown();
        PelmoraFoodData::eatFoodPath = {};
        PelmoraFoodData::setFoodIndex(1);
    }

    // The decoration's next: the picture saved, then the eating scene pushed with a white fade
    // over [the fixture's scene for the home, the decoration]. Returns the eating screen once its
    // fade is over (T1).
    EatLayer* pushEating() {
        // The picture and its record have to be there before createScene runs further down, as the
        // screen is built for a cake already saved. The writable folder must be set by then, which
        // SetUp does.
        writeSavedCakeRecord();
        m_decoration = standIn("decoration");
        director()->pushScene(m_decoration);
        // One frame lets the decoration become the running scene before the next push, leaving
        // three scenes on the stack.
        frame();
        director()->pushScene(TransitionFade::create(EatLayer::kFadeSeconds,
                                                     EatLayer::createScene(), Color3B::WHITE));
        // Waits for the fade to end, at most 120 frames or about two seconds. If the screen does
        // not come up the result is null, which callers must assert on before using it.
        for (int step = 0; step < 120 && !eating(); ++step)
            frame();
        return eating();
    }
    static void writeSavedCakeRecord() {
        test_support::writeSavedCake();
        PelmoraFoodData::eatFoodPath[0] = test_support::kSavedCakeFile;
    }
    static Scene* standIn(const std::string& name) {
        Scene* scene = Scene::create();
        scene->setName(name);
        return scene;
    }
    // The running eating screen, none during a transition.
    static EatLayer* eating() {
        Scene* running = director()->getRunningScene();
        if (!running || director()->isInTransition() || running->getChildren().empty())
            return nullptr;
        return dynamic_cast<EatLayer*>(running->getChildren().at(0));
    }
    static Node* node(EatLayer* screen, const std::string& name) {
        return screen->getStudioLayer()->getNodeByName(name);
    }
    // Where the saved picture puts the cake's middle on the screen: the eating node is the
    // picture's middle.
    static Vec2 cakeMiddleOnScreen(EatLayer* screen) {
        // The eating node's origin is the picture's middle, so half the picture's size is taken
        // off first: on a 640 x 960 picture the point (320, 480) becomes (0, 0) in the node's
        // space.
        const Size visible = director()->getVisibleSize();
        const int width = static_cast<int>(visible.width);
        const int height = static_cast<int>(visible.height);
        const Vec2 inPicture = test_support::savedCakeMiddle(width, height);
        EatSprite* eater = screen->getEatSprites().at(0);
        return eater->convertToWorldSpace(inPicture - Vec2(width / 2.0f, height / 2.0f));
    }
    // The bounding box of the eating node's visible pixels, drawn alone at its place in
    // "food", and its middle put into the world.
    static Rect drawnCake(EatLayer* screen, Vec2& middleInWorld) {
        // The box comes in the space of the eating node's parent, so the node's position is taken
        // off to get an offset from its origin, which is then put into the world. This holds while
        // the node is neither scaled nor turned, since only then are parent units and its own
        // units the same.
        EatSprite* eater = screen->getEatSprites().at(0);
        const Rect drawn = drawnBox(eater);
        const Vec2 fromOrigin = Vec2(drawn.getMidX(), drawn.getMidY()) - eater->getPosition();
        middleInWorld = eater->convertToWorldSpace(fromOrigin);
        return drawn;
    }
    // The bounding box of a node's visible pixels drawn alone at its own placement, in its
    // parent's space.
    static Rect drawnBox(Node* node) {
        // The image belongs to the caller and is released below. The limits start inside out, so
        // the first visible pixel sets all four; with nothing visible the width comes out
        // negative, -640 on a 640 wide image, and size checks fail.
        Image* image = EatingTest::drawnAlone(node);
        int left = image->getWidth(), right = -1, top = image->getHeight(), bottom = -1;
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) {
                // Four bytes a pixel with alpha last, so pixel (2, 1) of a 640 wide image has its
                // alpha at (640 + 2) * 4 + 3 = 2571. Pixels less than about half opaque are left
                // out, which keeps soft edges from widening the box.
                if (image->getData()[(size_t(y) * image->getWidth() + x) * 4 + 3] < 128)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        // Read before the release, which may free the image. With a height of 960, rows 100 to 299
        // give a bottom edge of 960 - 1 - 299 = 660 and a height of 200.
        const int height = image->getHeight();
        image->release();
        // Rows of the read-back run from the top; the rectangle is in design units, y up.
        return Rect(float(left), float(height - 1 - bottom), float(right - left + 1),
                    float(bottom - top + 1));
    }

    // Made with the fixture object, so it stays the same folder when a test calls TearDown and
    // SetUp between its cases.
    platform_test::TempFolder m_writable;
    // Not retained: the scene stack keeps it alive. It is compared by address to tell that going
    // back reaches this very scene and not a new one.
    Scene* m_decoration = nullptr;
};

// The same fixture with a frame size as its parameter, for checks that must hold whatever the
// shape of the screen.
class CakeEatingFrameTest : public CakeEatingTest, public ::testing::WithParamInterface<Frame> {};

}  // namespace

TEST_P(CakeEatingFrameTest, TheSavedCakeLandsOnItsStandWhereItStoodOnTheDecoration) {
    useFrame(GetParam().width, GetParam().height);
    // Capturing starts before the screen is created, because the messages about its food scene and
    // picture are written while it loads.
    test_support::LogCapture log;
    EatLayer* screen = pushEating();
    ASSERT_NE(screen, nullptr);
    // The nodes fly in, so positions are measured only once the flight is over, with six frames to
    // spare.
    seconds(EatLayer::kFlySeconds + 0.1f);
    // This pair of words is what the screen logs when it falls back to putting the cake in the
    // middle; the last test of the cake expects it there.
    EXPECT_FALSE(log.has({"EatLayer", "eatFood/food_0.csb"})) << "the cake's food scene is used";
    EXPECT_FALSE(log.has({"cannot be shown"})) << "the saved picture is shown";
    Node* food = node(screen, "food");
    Node* stand = node(screen, "plates");
    ASSERT_TRUE(food && stand);
    EXPECT_EQ(food->getContentSize(), Size(640, 960));
    EXPECT_EQ(food->getScale(), 1.0f);
    EXPECT_LT(stand->getLocalZOrder(), food->getLocalZOrder()) << "the stand is drawn first";
    const Vec2 foodMiddle = worldCentre(food);
    const Vec2 standMiddle = worldCentre(stand);
    EXPECT_NEAR(standMiddle.x - foodMiddle.x, kStandFromFood.x, 0.5f);
    EXPECT_NEAR(standMiddle.y - foodMiddle.y, kStandFromFood.y, 0.5f);
    EXPECT_EQ(screen->getEatSprites().at(0)->getParent(), food);

    // The cake as drawn, 51 left of and 40 below the food's middle, 180 above the stand's.
    Vec2 cakeMiddle;
    // Measured from drawn pixels and not from node positions, so a picture shifted or scaled
    // inside its node would show. The last expectation compares it with the middle worked out from
    // the saved picture, a second and independent way to the same point.
    const Rect cake = drawnCake(screen, cakeMiddle);
    EXPECT_NEAR(cake.size.width, test_support::kSavedCakeWidth, 1.0f);
    EXPECT_NEAR(cake.size.height, test_support::kSavedCakeHeight, 1.0f);
    EXPECT_NEAR(cakeMiddle.x - foodMiddle.x, kCakeFromFood.x, 1.0f);
    EXPECT_NEAR(cakeMiddle.y - foodMiddle.y, kCakeFromFood.y, 1.0f);
    EXPECT_NEAR(cakeMiddle.x - standMiddle.x, 0.0f, 1.0f);
    EXPECT_NEAR(cakeMiddle.y - standMiddle.y, 180.0f, 1.0f);
    EXPECT_NEAR(cakeMiddle.distance(cakeMiddleOnScreen(screen)), 0.0f, 1.0f);
}

// The values apply to every TEST_P of this suite, the one defined further down included. The
// shapes go from 1.5 to about 2.2 times as high as wide.
INSTANTIATE_TEST_SUITE_P(ThreeFrameShapes, CakeEatingFrameTest,
                         ::testing::Values(Frame{640, 960}, Frame{1080, 1920}, Frame{1440, 3200}));

// The real decoration's next: the picture it saves and the eating screen that shows it stand
// the cake on its stand, at the spot where it stood on the decoration.
TEST_P(CakeEatingFrameTest, TheDecorationsCakeStandsOnTheEatingScreenWhereItStood) {
    useFrame(GetParam().width, GetParam().height);
    g_choose_waste = "vanilla";
    director()->pushScene(DecorationScene::create());
    seconds(2.6f);
    auto* decoration =
        dynamic_cast<SL_DecorationLayer*>(director()->getRunningScene()->getChildren().at(0));
    ASSERT_NE(decoration, nullptr);
    Sprite* stand = decoration->getStand();
    // The cake is a child of the stand, so its drawn box is in the stand's space and it is the
    // stand that converts the middle into the world.
    Node* cake = stand->getChildByTag(0);
    ASSERT_NE(cake, nullptr);
    const Rect cakeOnStand = drawnBox(cake);
    // A cake that drew nothing would give a negative width, so this stops the test before two
    // empty boxes can agree with each other.
    ASSERT_GT(cakeOnStand.size.width, 200.0f) << "the cake is drawn on the decoration";
    const Vec2 cakeThere =
        stand->convertToWorldSpace(Vec2(cakeOnStand.getMidX(), cakeOnStand.getMidY()));
    const Vec2 standThere = worldCentre(stand);

    // The places were kept as plain values above, so they can be compared after this tap has left
    // the decoration. The tap makes the decoration save its picture and push the eating screen.
    tap(worldCentre(decoration->getNextButton()));
    for (int step = 0; step < 120 && !eating(); ++step)
        frame();
    EatLayer* screen = eating();
    ASSERT_NE(screen, nullptr);
    seconds(EatLayer::kFlySeconds + 0.1f);
    Vec2 cakeHere;
    const Rect drawn = drawnCake(screen, cakeHere);
    // If the stand had been saved along with the cake, the drawn box would be larger than the cake
    // alone.
    EXPECT_NEAR(drawn.size.width, cakeOnStand.size.width, 1.0f) << "nothing but the cake saved";
    EXPECT_NEAR(drawn.size.height, cakeOnStand.size.height, 1.0f);
    const Vec2 standHere = worldCentre(node(screen, "plates"));
    // Cake relative to stand comes first, then each on its own: a shift of both by the same amount
    // would pass these two and fail the next.
    EXPECT_NEAR(cakeHere.x - standHere.x, cakeThere.x - standThere.x, 1.0f);
    EXPECT_NEAR(cakeHere.y - standHere.y, cakeThere.y - standThere.y, 1.0f);
    EXPECT_NEAR(cakeHere.distance(cakeThere), 0.0f, 1.0f) << "the cake moved between the screens";
    EXPECT_NEAR(standHere.distance(standThere), 0.0f, 1.0f)
        << "the stand moved between the screens";
}

TEST_F(CakeEatingTest, TheCakesFoodSceneHasTheStandAsItsPlateAndNoForkOrStampCover) {
    // The scene file is JSON text despite its ending. An empty result means it was not read, and
    // is caught before parse, which throws on malformed text.
    const std::string text = FileUtils::getInstance()->getStringFromFile("eatFood/food_0.csb");
    ASSERT_FALSE(text.empty());
    const nlohmann::json scene = nlohmann::json::parse(text);
    std::vector<std::string> names;
    std::string standPicture;
    for (const nlohmann::json& child : scene["root"]["children"]) {
        names.push_back(child.value("name", ""));
        if (names.back() == "plates")
            standPicture = child.value("picture", "");
        EXPECT_FALSE(child.contains("children")) << names.back() << " holds nothing";
    }
    // The whole list is compared in order, so an extra child such as a fork fails as surely as a
    // missing one.
    EXPECT_EQ(names, (std::vector<std::string>{"plates", "food"}));
    EXPECT_EQ(standPicture, kStand);
}

TEST_F(CakeEatingTest, BitesTakeTheCakeAndAPressBesideItTakesNothing) {
    EatLayer* screen = pushEating();
    ASSERT_NE(screen, nullptr);
    EatSprite* eater = screen->getEatSprites().at(0);
    // Bites are turned on between 1.6 and 1.8 seconds after the fade, which is why other tests
    // here wait 1.8 seconds before they go on.
    seconds(1.6f);
    EXPECT_FALSE(eater->getEnable()) << "no bites before the hint is in";
    seconds(0.2f);
    ASSERT_TRUE(eater->getEnable());
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey(m_writable.path() +
                                                            test_support::kSavedCakeFile),
              nullptr)
        << "the inside picture is the saved cake";
    // Called by hand so that the counts are those of this moment and do not wait for the screen's
    // own timing. Counts are in pixels, so the whole is close to the cake's width times its
    // height.
    eater->checkEatStatus(0);
    const size_t whole = eater->getWholeCount();
    EXPECT_NEAR(double(whole),
                double(test_support::kSavedCakeWidth * test_support::kSavedCakeHeight), 1500.0);

    // The screen-sized picture takes every press: one on its empty lower-left corner, clear
    // of every button, sends the hint away but eats nothing.
    const Vec2 cake = cakeMiddleOnScreen(screen);
    // The cake's middle is at (-51, -40) from the picture's, so this point is at (-281, -370): on
    // a 640 x 960 picture 39 units in from the left and 110 up from the bottom.
    tap(cake + Vec2(-230, -330));
    // Shows that the press was received, so the unchanged count below comes from the empty spot
    // and not from a press that missed the node.
    EXPECT_FALSE(eater->touchCallback) << "the press reached the eating node";
    eater->checkEatStatus(0);
    EXPECT_EQ(eater->getCurrentCount(), whole);
    tap(cake);
    eater->checkEatStatus(0);
    EXPECT_LT(eater->getCurrentCount(), whole);
}

TEST_F(CakeEatingTest, AChosenPlateTakesTheStandsPlaceAndNoForkIsLookedUp) {
    PelmoraFoodData::setPlatePath(kPlate);
    test_support::LogCapture log;
    EatLayer* screen = pushEating();
    ASSERT_NE(screen, nullptr);
    auto* plate = dynamic_cast<Sprite*>(node(screen, "plates"));
    ASSERT_NE(plate, nullptr);
    // The cache returns the texture it already holds for a path, so equal pointers mean the plate
    // shows the chosen picture.
    EXPECT_EQ(plate->getTexture(), TextureCache::getInstance()->addImage(kPlate));
    seconds(EatLayer::kFlySeconds + 0.1f);
    const Vec2 fromFood = worldCentre(plate) - worldCentre(node(screen, "food"));
    EXPECT_NEAR(fromFood.x, kStandFromFood.x, 0.5f);
    EXPECT_NEAR(fromFood.y, kStandFromFood.y, 0.5f);
    EXPECT_EQ(PelmoraFoodData::getForksPath(), "");
    EXPECT_FALSE(log.has({"forks"}));
}

TEST_F(CakeEatingTest, BackPopsToTheDecorationBelowThreeDeepBeforeTwoAfter) {
    EatLayer* screen = pushEating();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 3u) << "home, decoration, eating";
    seconds(1.8f);
    // The handler is called directly with the button, so the result does not depend on where the
    // button stands or whether a touch hits it.
    screen->touchEnd(static_cast<ui::Widget*>(node(screen, "btn_pre")));
    frame();
    frame();
    // Two frames are too few for a fade, so this also shows that going back is immediate.
    EXPECT_EQ(director()->getRunningScene(), m_decoration);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
}

TEST_F(CakeEatingTest, NextGoesToTheFoodChoiceOrWithAllThreeFoodsToTheParty) {
    // A party scene of the barest kind: this is about where next leads.
    platform_test::TempFolder overlay;
    overlay.write("EatLayer1.csb", R"({"version": 1, "root": {"name": "root"}})");
    FileUtils::getInstance()->setSearchPaths({overlay.path(), "kelvra/"});
    struct Case {
        const char* what;
        std::vector<unsigned> finished;
        bool party;
    };
    // The foods are recorded in the order listed, with the cake last as the one just eaten. Foods
    // 1 and 2 are recorded by name only; no pictures are written for them here.
    const Case cases[] = {
        {"the cake alone", {0}, false},
        {"the cookies before", {1, 0}, false},
        {"all three", {1, 2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EatLayer* screen = pushEating();
        ASSERT_NE(screen, nullptr);
        for (unsigned food : c.finished)
            PelmoraFoodData::eatFoodPath[food] = "eatFood" + std::to_string(food) + ".png";
        EXPECT_EQ(PelmoraFoodData::checkPlayAllFoods(), c.party);
        seconds(1.8f);
        // Ends the eating by hand instead of biting the cake away; the wait after it gives the
        // next button time to enter.
        screen->checkEnd();
        seconds(EatLayer::kEnterSeconds + 0.05f);
        screen->touchEnd(static_cast<ui::Widget*>(node(screen, "btn_next")));
        frame();
        frame();
        EXPECT_EQ(director()->getSceneStackSize(), 1u) << "popped to the root";
        // With two frames already run, a 0.8 second fade stands at about 0.03 + 0.65 = 0.68
        // seconds here and is still on. The further 0.25 seconds bring it to about 0.93, past its
        // end.
        seconds(EatLayer::kFadeSeconds - 0.15f);
        EXPECT_TRUE(director()->isInTransition()) << "a 0.8 s fade";
        seconds(0.25f);
        Scene* running = director()->getRunningScene();
        ASSERT_TRUE(running && !running->getChildren().empty());
        Node* next = running->getChildren().at(0);
        EXPECT_EQ(dynamic_cast<EatLayer1*>(next) != nullptr, c.party);
        EXPECT_EQ(dynamic_cast<ChooseFood*>(next) != nullptr, !c.party);
        EXPECT_EQ(director()->getSceneStackSize(), 1u);
        // Each case needs a stack with only the home scene and an empty food record. SetUp comes
        // last so that the framework's own TearDown has something to undo; the search paths are
        // then set again for the next case.
        TearDown();
        SetUp();
        FileUtils::getInstance()->setSearchPaths({overlay.path(), "kelvra/"});
    }
}

TEST_F(CakeEatingTest, AMissingOrBrokenFoodSceneLeavesTheCakeInTheFoodContainer) {
    platform_test::TempFolder pack;
    // Read from the built pack, so this has to come before the resource root moves to the
    // temporary one. That one then holds the eating scene and no food scene.
    pack.write("kelvra/EatLayer0.csb",
               FileUtils::getInstance()->getStringFromFile(EatLayer::kSceneFile));
    ASSERT_TRUE(FileUtils::getInstance()->setResourceRoot(pack.path()));
    struct Case {
        const char* what;
        const char* contents;  // null: no file
        const char* reason;
    };
    // The missing case must come first: the pack folder outlives the loop, so a broken file once
    // written would still be there.
    const Case cases[] = {{"missing", nullptr, "not found"},
                          {"broken", "{\"version\": 1, \"root\"", "malformed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.contents)
            pack.write("kelvra/eatFood/food_0.csb", c.contents);
        test_support::LogCapture log;
        EatLayer* screen = pushEating();
        ASSERT_NE(screen, nullptr);
        // Counts the lines naming both the file and the reason, each adding one. Two would mean
        // that the file was looked up again after it had failed.
        int reasons = 0;
        for (const std::string& line : log.lines())
            reasons += line.find("eatFood/food_0.csb") != std::string::npos &&
                       line.find(c.reason) != std::string::npos;
        EXPECT_EQ(reasons, 1) << "the file is read once";
        EXPECT_TRUE(log.has({"EatLayer", "eatFood/food_0.csb", "stands in the middle"}));
        EatSprite* eater = screen->getEatSprites().at(0);
        // With no "food" node to hold it, the cake hangs on the container of the eating scene
        // itself.
        EXPECT_EQ(eater->getParent(), node(screen, "foodCotainer"));
        seconds(1.8f);
        EXPECT_TRUE(eater->getEnable()) << "eating goes on";
        screen->touchEnd(static_cast<ui::Widget*>(node(screen, "btn_pre")));
        frame();
        frame();
        EXPECT_EQ(director()->getRunningScene(), m_decoration);
        TearDown();
        SetUp();
        // SetUp has put the built pack back as the root, where the food scene exists, so the
        // temporary one is chosen again.
        ASSERT_TRUE(FileUtils::getInstance()->setResourceRoot(pack.path()));
    }
}
