// The party screen after a cake, cookies and a fruit tart: what its entry makes of the three
// saved foods, its timeline and dance, its threshold, and where its buttons lead.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "AppShell.h"
#include "ChangeLoading.h"
#include "ChooseFood.h"
#include "HomeLayer.h"
#include "PartyTest.h"
#include "StartOption.h"
#include "common/CheckEatPercent.h"
#include "common/MyDialog.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace {

using eating_test::field;
using eating_test::PartyTest;
using eating_test::TraceLines;
using engine::Vec2;

// The picture expected in place of a food that has no usable saved picture; the test below
// recognises it by its size.
const char* const kStandIn = "png/cookies/6/cookies0/cookies0_0.png";

std::string foodName(unsigned food) {
    return "food" + std::to_string(food);
}

// Gives the food picture, which is the first child of the upper clipping node. The result is null
// when that node is absent, has no children or holds something other than a sprite, so callers
// that expect a picture should assert first.
engine::Sprite* topPicture(EatSprite* eater) {
    engine::ClippingNode* top = PartyTest::clippingOf(eater, true);
    return top && !top->getChildren().empty()
               ? dynamic_cast<engine::Sprite*>(top->getChildren().at(0))
               : nullptr;
}

// Counts what lies in the lower clipping node, which is what shows through the bites. A missing
// node counts as none.
size_t insidePictures(EatSprite* eater) {
    engine::ClippingNode* bottom = PartyTest::clippingOf(eater, false);
    return bottom ? bottom->getChildrenCount() : 0;
}

TEST_F(PartyTest, EachSavedFoodSitsInTheMiddleOfItsFoodOnTheRecordedPlateWithEatingOff) {
    const std::string cakePlate = "png/cake/dec/plates/plates3.png";
    const std::string tartPlate = "png/cake/dec/plates/plates7.png";
    // Only the cake and the tart have a recorded plate. The cookies' entry is empty, and the table
    // below expects a fixed plate for them.
    PelmoraFoodData::platesPaths = {cakePlate, "", tartPlate};
    // Created but not entered as a scene, so what follows checks the screen as it is built, before
    // its timeline runs.
    EatLayer1* party = EatLayer1::create();
    ASSERT_NE(party, nullptr);
    m_screen = party;
    EXPECT_FLOAT_EQ(party->getEatenShare(), 0.45f);
    struct Case {
        const char* plate;  // the picture "plates" shows
        engine::Size food;  // the saved picture's size
    };
    const Case cases[] = {{cakePlate.c_str(), {640, 960}},
                          {"png/eat/party/plate_cookie.png", {360, 360}},
                          {tartPlate.c_str(), {606, 513}}};
    ASSERT_EQ(party->getEatSprites().size(), 3u);
    for (unsigned food = 0; food < 3; ++food) {
        SCOPED_TRACE(food);
        engine::Node* holder = find(foodName(food));
        ASSERT_NE(holder, nullptr);
        auto* plate = dynamic_cast<engine::Sprite*>(holder->getChildByName("plates"));
        ASSERT_NE(plate, nullptr);
        // The texture cache returns the same object for a path it has already loaded, so equal
        // pointers mean the same picture file.
        EXPECT_EQ(plate->getTexture(),
                  engine::TextureCache::getInstance()->addImage(cases[food].plate));
        auto* cover = dynamic_cast<engine::ui::Widget*>(holder->getChildByName("food_0"));
        ASSERT_NE(cover, nullptr);
        EXPECT_FALSE(cover->isEnabled()) << "the cover never takes a bite's touch";
        EatSprite* eater = party->getEatSprites().at(food);
        engine::Node* middle = holder->getChildByName("food");
        EXPECT_EQ(eater->getParent(), middle);
        // The eater is a child of "food", so half of that node's content size is its middle in the
        // eater's own parent coordinates.
        EXPECT_EQ(eater->getPosition(),
                  Vec2(middle->getContentSize().width / 2, middle->getContentSize().height / 2));
        // Both the bites and the eater's own check have to be off at this point. The timeline test
        // shows eating being switched on only at 2.7 seconds.
        EXPECT_FALSE(eater->getEnable());
        EXPECT_FALSE(eater->getCheckEnable());
        EXPECT_EQ(eater->biteSound, "sound/eat.mp3");
        engine::Sprite* picture = topPicture(eater);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getContentSize(), cases[food].food) << "the saved picture";
        EXPECT_EQ(insidePictures(eater), 0u) << "the inside comes when eating begins";
    }
    // Everything that flies in or appears later must start hidden, the three foods included, or it
    // would flash up before its turn.
    for (const char* hidden : {"btn_home", "btn_camer", "btn_next", "btn_pre", "tap_eat",
                               "eat_again", "food0", "food1", "food2"})
        EXPECT_FALSE(find(hidden)->isVisible()) << hidden;
}

// The cake's stand keeps its place under the screen-sized cake picture, as on the cake's own
// eating screen.
TEST_F(PartyTest, TheCakeStandsOnItsStandInTheGroupsScale) {
    EatLayer1* party = EatLayer1::create();
    ASSERT_NE(party, nullptr);
    m_screen = party;
    engine::Node* cake = find("food0");
    engine::Node* food = cake->getChildByName("food");
    engine::Node* stand = cake->getChildByName("plates");
    EXPECT_EQ(food->getContentSize(), engine::Size(640, 960));
    const Vec2 offset = stand->getPosition() - food->getPosition();
    // Both nodes have the same parent, so the difference of their positions is the stand's offset
    // from the middle of the food.
    EXPECT_EQ(offset, Vec2(-51, -220));
    // If one were scaled without the other, the cake would no longer fit its stand.
    EXPECT_EQ(stand->getScale(), food->getScale());
    EXPECT_LT(stand->getLocalZOrder(), food->getLocalZOrder()) << "drawn before the food";
}

TEST_F(PartyTest, AFoodNotFinishedOrUnreadableShowsTheStandInAndOnlySavedOnesGetAnInside) {
    test_support::LogCapture log;
    // The first way to have no picture: nothing is recorded for the cake. The second, below, is a
    // recorded tart whose file does not decode.
    PelmoraFoodData::eatFoodPath[0].clear();
    {
        std::ofstream broken(writable() + "eatFood2.png", std::ios::binary | std::ios::trunc);
        broken << "not a picture";
    }
    EatLayer1* party = enterParty();
    ASSERT_NE(party, nullptr);
    const engine::Size standIn =
        engine::TextureCache::getInstance()->addImage(kStandIn)->getContentSize();
    EXPECT_EQ(topPicture(party->getEatSprites().at(0))->getContentSize(), standIn);
    EXPECT_EQ(topPicture(party->getEatSprites().at(2))->getContentSize(), standIn);
    EXPECT_TRUE(log.has({"eatFood2.png", "stand-in"}));
    // Past the start of eating at 2.7 seconds, when the insides are added.
    seconds(2.8f);
    EXPECT_EQ(insidePictures(party->getEatSprites().at(0)), 0u) << "no cake in this run";
    EXPECT_EQ(insidePictures(party->getEatSprites().at(1)), 1u) << "the baked cookie";
    for (EatSprite* eater : party->getEatSprites())
        EXPECT_TRUE(eater->getEnable());
}

TEST_F(PartyTest, FoodsFlyInHalfASecondApartThenButtonsHintAndBitesWhileTheCrowdDances) {
    TraceLines trace(clock());
    EatLayer1* party = enterParty();
    ASSERT_NE(party, nullptr);
    // The clock counts frames. Later times are measured from this frame, taken right after the
    // entry.
    const int t0 = clock()();
    auto at = [t0](const TraceLines::Line& line) { return (line.frame - t0) / 60.0f; };
    auto near = [](float seconds, float expected) {
        // Two frames at 60 per second are 0.0333 seconds, so an event may come up to two frames
        // early or late.
        return std::fabs(seconds - expected) <= 0.034f;
    };
    ASSERT_FALSE(trace.of("music").empty());
    EXPECT_EQ(field(trace.of("music").back(), "path"), "sound/rock-that-party.mp3");
    EXPECT_TRUE(trace.has("effect path=sound/general/draw_success.mp3 loop=0"))
        << "the cheer of eat_again at the entry";
    // The waits add up. The buttons are still hidden at 1.6 seconds and shown at 1.7, which pins
    // their arrival to that tenth of a second.
    seconds(1.6f);
    for (const char* name : {"btn_home", "btn_camer"})
        EXPECT_FALSE(find(name)->isVisible()) << name << " before the last food lands";
    seconds(0.1f);
    for (const char* name : {"btn_home", "btn_camer"})
        EXPECT_TRUE(find(name)->isVisible()) << name;
    EXPECT_FALSE(find("btn_pre")->isVisible()) << "no way back from the party";
    // Checked at 2.6 and again at 2.75 seconds, so the switch to eating has to fall between the
    // two.
    seconds(0.9f);  // T0 + 2.6 s
    for (EatSprite* eater : party->getEatSprites())
        EXPECT_FALSE(eater->getEnable());
    seconds(0.15f);  // T0 + 2.75 s
    for (EatSprite* eater : party->getEatSprites())
        EXPECT_TRUE(eater->getEnable()) << "eating begins at T0 + 2.7 s";
    EXPECT_TRUE(party->getCheck()->isEnabled());
    EXPECT_TRUE(find("tap_eat")->isVisible());
    // Long enough to include the fourth dance at 10.0 seconds.
    seconds(7.35f);  // T0 + 10.1 s

    const std::vector<TraceLines::Line> flights =
        trace.of("effect path=sound/ingredients_fly_in.mp3");
    ASSERT_EQ(flights.size(), 4u);
    // The three foods come at 0, 0.5 and 1.0 seconds; a fourth flight sound follows at 1.95.
    const float flightTimes[] = {0.0f, 0.5f, 1.0f, 1.95f};
    for (size_t i = 0; i < flights.size(); ++i)
        EXPECT_TRUE(near(at(flights[i]), flightTimes[i])) << i << " at " << at(flights[i]);
    const std::vector<TraceLines::Line> dances = trace.of("animation");
    ASSERT_EQ(dances.size(), 4u);
    // One dance every 2.5 seconds: index 0 is due at 2.5 and index 3 at 10.0. The order begins
    // with Animation3 and ends with Animation2.
    const char* danceNames[] = {"Animation3", "Animation4", "Animation5", "Animation2"};
    for (size_t i = 0; i < dances.size(); ++i) {
        EXPECT_EQ(field(dances[i], "animation"), danceNames[i]);
        EXPECT_EQ(field(dances[i], "armature"), "people");
        EXPECT_TRUE(near(at(dances[i]), 2.5f * float(i + 1))) << i << " at " << at(dances[i]);
    }
    EXPECT_EQ(party->getDanceCounter(), 0);
    const std::vector<TraceLines::Line> checks = trace.of("eaten");
    // At least two, because with one check every 2 seconds more may fall within the time played.
    ASSERT_GE(checks.size(), 2u);
    // Eating begins at 2.7 seconds and the check runs every 2 seconds from there, which gives 4.7
    // and 6.7.
    EXPECT_TRUE(near(at(checks[0]), 4.7f)) << at(checks[0]);
    EXPECT_TRUE(near(at(checks[1]), 6.7f)) << at(checks[1]);
    for (const TraceLines::Line& check : checks)
        EXPECT_EQ(field(check, "nodes"), "3");
    EXPECT_EQ(field(checks[0], "share"), "") << "the first check measures the whole";
}

TEST_F(PartyTest, OnlyAShareAboveFortyFivePercentBringsEatAgainAndNext) {
    struct Case {
        float share;
        bool eaten;
    };
    // The limit itself is not enough: 0.45 leaves both nodes hidden and 0.46 shows them.
    for (const Case& c : {Case{0.44f, false}, Case{0.45f, false}, Case{0.46f, true}}) {
        SCOPED_TRACE(c.share);
        EatLayer1* party = enterParty();
        ASSERT_NE(party, nullptr);
        seconds(2.8f);
        // Hands the share straight to the screen, so the limit is tested without having to eat an
        // exact amount.
        party->getCheck()->shareCallback(c.share);
        seconds(EatLayer::kEnterSeconds + 0.05f);
        EXPECT_EQ(find("eat_again")->isVisible(), c.eaten);
        EXPECT_EQ(find("btn_next")->isVisible(), c.eaten);
        // The test framework calls these only once per test. Calling them by hand gives each case
        // a fresh fixture, and ending on SetUp leaves one for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(PartyTest, NextPopsToTheCurtainAndTheFoodChoiceFadesInAfterIt) {
    EatLayer1* party = enterParty();
    ASSERT_NE(party, nullptr);
    seconds(2.8f);
    // Ends the eating directly, with no bites, to bring in the next button.
    party->checkEnd();
    seconds(EatLayer::kEnterSeconds + 0.05f);
    tapNode("btn_next");
    // waitFor gives the seconds waited, and a negative value when the screen did not come in time.
    EXPECT_GE(waitFor<ChangeLoading>(0.5f), 0.0f) << "the curtain";
    const float curtain = waitFor<ChooseFood>(4.5f);
    // The curtain has to stay for more than 3 seconds; an earlier change would cut it short.
    EXPECT_GT(curtain, 3.0f);
    EXPECT_LT(curtain, 4.5f);
    // One scene on the stack: the party is not left waiting underneath the food choice.
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

TEST_F(PartyTest, HomeAsksFirstYesGoesHomeNoStays) {
    for (const char* answer : {"btn_no", "btn_yes"}) {
        SCOPED_TRACE(answer);
        EatLayer1* party = enterParty();
        ASSERT_NE(party, nullptr);
        seconds(2.8f);
        tapNode("btn_home");
        seconds(0.6f);
        engine::Node* button = nullptr;
        // The dialog is a child of the scene, beside the party, so searching the party itself
        // would not find it.
        for (engine::Node* child : party->getScene()->getChildren()) {
            if (auto* dialog = dynamic_cast<MyDialog*>(child))
                button = dialog->getNodeByName(answer);
        }
        ASSERT_NE(button, nullptr);
        tap(worldCentre(button));
        const bool yes = std::string(answer) == "btn_yes";
        // For "no" this waits the full 2 seconds, to show that the home screen does not come at
        // all.
        EXPECT_EQ(waitFor<HomeLayer>(2.0f) >= 0.0f, yes);
        // The party is compared only after "no"; after "yes" another screen has replaced it.
        if (!yes)
            EXPECT_EQ(running<EatLayer1>(), party);
        TearDown();
        SetUp();
    }
}

using Record = decltype(PelmoraFoodData::eatFoodPath);
// The type is taken from the record itself, so this stays an empty record if the record's type
// changes.
const Record kNoFood = {};

TEST_F(PartyTest, TheFinishedFoodsKeyRecordsSavedFoodsAndRefusesMistakes) {
    // Without this file the value "1" names a valid food that has no saved picture, and it must be
    // refused like an unknown number.
    std::filesystem::remove(writable() + "eatFood1.png");
    struct Case {
        const char* value;
        const char* error;  // empty when the launch goes on
    };
    const Case cases[] = {{"finishedFoods=0,2", ""},
                          {"finishedFoods=1", "bad value \"1\" for finishedFoods"},
                          {"finishedFoods=3", "bad value \"3\" for finishedFoods"},
                          {"finishedFoods=x", "bad value \"x\" for finishedFoods"},
                          {"finishedFoods=0,", "bad value \"0,\" for finishedFoods"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Starts each case from an empty record, so the entries found afterwards come from this
        // value alone.
        PelmoraFoodData::eatFoodPath = {};
        TraceLines trace(clock());
        std::string error;
        // Null in the good case too, since no start screen is asked for. Only the error text tells
        // the two outcomes apart.
        EXPECT_EQ(StartOption::createStartScreen({{"food", c.value}}, error), nullptr);
        // An empty expected text is found in any string, so this line proves nothing for the good
        // case. The check for an empty error further down covers it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (*c.error) {
            EXPECT_EQ(PelmoraFoodData::eatFoodPath, kNoFood) << "nothing recorded";
            // The same mistake through the whole application: the launch itself has to fail.
            AppShell shell;
            shell.setLaunchOptions({{"food", c.value}});
            EXPECT_FALSE(shell.applicationDidFinishLaunching());
            continue;
        }
        EXPECT_TRUE(error.empty()) << error;
        // Named first because the macro would split a braced list at its commas.
        const Record cakeAndTart = {"eatFood0.png", "", "eatFood2.png"};
        EXPECT_EQ(PelmoraFoodData::eatFoodPath, cakeAndTart);
        EXPECT_TRUE(trace.has("food eatFoodPath=eatFood0.png,,eatFood2.png"));
        EXPECT_FALSE(PelmoraFoodData::checkPlayAllFoods());
        // The file of food 1 was removed at the top of the test, so the answer must come from the
        // record and not from the disk.
        PelmoraFoodData::setEatFoodPath(1, "eatFood1.png");
        EXPECT_TRUE(PelmoraFoodData::checkPlayAllFoods()) << "it follows the record";
    }
}

TEST_F(PartyTest, ThePartyStartsAtOnceWithTheThreeFoods) {
    // Emptied so that the three foods can only come from the launch options.
    PelmoraFoodData::eatFoodPath = {};
    AppShell shell;
    shell.setLaunchOptions({{"start-at", "EatLayer1"}, {"food", "finishedFoods=0,1,2"}});
    ASSERT_TRUE(shell.applicationDidFinishLaunching());
    frame();
    EXPECT_NE(running<EatLayer1>(), nullptr);
    EXPECT_TRUE(PelmoraFoodData::checkPlayAllFoods());
}

// Whichever food is finished last leads to the party; the others go back to the food choice.
TEST_F(PartyTest, TheThirdFoodsNextLeadsToThePartyWhateverTheOrder) {
    // The single {1} shows that the cookies alone lead back to the food choice. The other two
    // orders finish with the tart and with the cake.
    const std::vector<std::vector<unsigned>> orders = {{1}, {1, 0, 2}, {2, 1, 0}};
    for (const std::vector<unsigned>& order : orders) {
        PelmoraFoodData::eatFoodPath = {};
        for (size_t step = 0; step < order.size(); ++step) {
            SCOPED_TRACE(::testing::Message()
                         << "food " << order[step] << " as number " << step + 1);
            finish(order[step]);  // as its decoration's next saves it
            // Tells the eating screen created below which food it is for.
            PelmoraFoodData::foodIndex = order[step];
            // The food choice of the step before goes, and the touches it had switched off
            // for its entry come back.
            director()->reset();
            director()->getEventDispatcher()->setEnabled(true);
            EatLayer* eating = enter(EatLayer::create());
            ASSERT_NE(eating, nullptr);
            seconds(1.8f);
            eating->checkEnd();
            seconds(EatLayer::kEnterSeconds + 0.05f);
            tapNode("btn_next");
            // Only a third food counts as last, so the order {1} never gets there and expects the
            // food choice.
            const bool last = step == 2;
            EXPECT_GE(last ? waitFor<EatLayer1>(1.5f) : waitFor<ChooseFood>(1.5f), 0.0f);
            EXPECT_EQ(director()->getSceneStackSize(), 1u);
        }
    }
}

}  // namespace
