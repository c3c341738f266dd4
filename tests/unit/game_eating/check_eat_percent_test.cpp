// The eaten-share check: its timing, the counts it reports, and the share of several foods.
#include "EatingTest.h"
#include "common/CheckEatPercent.h"
#include "engine/director/Scheduler.h"
#include "engine/render/GLRenderer.h"

using namespace engine;
using namespace eating_test;

namespace {

// Public, for the tables' steps.
class CheckEatPercentTest : public EatingTest {
  public:
    // A check on a screen layer, watching `nodes`, attached and disabled before the layer
    // enters, as a screen does it.
    CheckEatPercent* attachCheck(const std::vector<Node*>& nodes) {
        // The layer is not retained: the scene owns it from addChild on, and the pointer is stale
        // once the scene drops its children. The callback gathers the shares in m_shares, one for
        // each report.
        m_screen = Layer::create();
        CheckEatPercent* check = CheckEatPercent::create();
        m_screen->addComponent(check);
        check->setEnabled(false);
        m_scene->addChild(m_screen);
        for (Node* node : nodes)
            check->addCheckNode(node);
        check->shareCallback = [this](float share) { m_shares.push_back(share); };
        return check;
    }
    // An eating node with a food picture (the two-colour food by default) and a white inside
    // picture, its own check off, on the screen layer.
    EatSprite* food(const Vec2& at = kFoodCentre, Sprite* picture = nullptr,
                    bool withInside = true) {
        // The layer must exist already, so attachCheck comes first. The eater's own check is off
        // so that the counts come from the check under test alone. The parameter hides the
        // function of the same name, hence the qualified call.
        EatSprite* eater = EatSprite::create();
        eater->setCheckEnable(false);
        eater->setPosition(at);
        eater->addSprite(picture ? picture : eating_test::picture(twoColourFood));
        if (withInside)
            eater->addDownSprite(eating_test::picture(white));
        m_screen->addChild(eater);
        return eater;
    }
    // The whole count of the check's first measurement, taken at once.
    static size_t measuredWhole(CheckEatPercent* check) {
        // The first measurement after enabling gives the whole count and no share. Calling it
        // directly spares the two seconds of frames.
        check->setEnabled(true);
        check->checkSchedle(0);
        return check->getWholeCount();
    }

    Layer* m_screen = nullptr;
    std::vector<float> m_shares;
};

// A node that draws with GL behind the renderer's back: a 20 x 20 opaque red square at
// (10, 10) of whatever it draws into, of an extent the renderer cannot know.
class RawGLSquare : public Node {
  public:
    ENGINE_CREATE_FUNC(RawGLSquare)
    void draw(Renderer* renderer, const AffineTransform&) override {
        // The drawing is queued and runs when the renderer gets to it. A clear obeys the scissor
        // box but no transform, so it fills exactly 20 x 20 = 400 pixels wherever the node stands;
        // the scissor is turned off again so that later clears are not cut to it.
        GLRenderer::from(renderer)->submitCustomCommand([] {
            glEnable(GL_SCISSOR_TEST);
            glScissor(10, 10, 20, 20);
            glClearColor(1, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        });
    }
};

// A dozen bites on a grid over the food's middle.
void dozenBites(const std::function<void(const Vec2&)>& tap) {
    // Columns fall at -75, -25, 25 and 75 and rows at -50, 0 and 50 from the middle, twelve bites
    // in all. The tap is passed in because this function is outside the fixture.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            tap(kFoodCentre + Vec2(-75.0f + 50.0f * column, -50.0f + 50.0f * row));
}

}  // namespace

TEST_F(CheckEatPercentTest, MeasuresTheWholeTwoSecondsAfterEnablingThenTheShareEveryTwo) {
    // A whole event is a measurement that sets the starting count and reports no share; the others
    // report one.
    struct Event {
        float at;  // seconds after enabling
        bool whole;
    };
    struct Case {
        const char* what;
        // Called at every frame with the seconds since enabling (0 at enabling).
        std::function<void(CheckEatPercentTest*, CheckEatPercent*, EatSprite*, float)> during;
        std::vector<Event> expected;
        bool withNodes = true;
    };
    // Turns an action into a step that fires on a single frame. Frames are 1/60 second apart and
    // the tolerance is half of that, so for 1.0 frame 60 matches while 59 and 61 are a full frame
    // off.
    auto at = [](float when, auto action) {
        return [when, action](CheckEatPercentTest* test, CheckEatPercent* check, EatSprite* eater,
                              float now) {
            if (std::fabs(now - when) < 0.5f / 60.0f)
                action(test, check, eater);
        };
    };
    // The times show the rules: enabling twice does not restart the timing, and a reset makes the
    // next measurement a whole one again, at 6 seconds. Leaving the stage does restart it: back at
    // 3, the whole comes at 5, not at 4.
    const Case cases[] = {
        {"left alone", nullptr, {{2, true}, {4, false}, {6, false}, {8, false}}},
        {"enabled again while scheduled",
         at(1.0f, [](auto*, CheckEatPercent* check, auto*) { check->setEnabled(true); }),
         {{2, true}, {4, false}, {6, false}, {8, false}}},
        {"disabled",
         at(1.0f, [](auto*, CheckEatPercent* check, auto*) { check->setEnabled(false); }),
         {}},
        {"off stage for a while",
         [](CheckEatPercentTest* test, CheckEatPercent*, EatSprite*, float now) {
             if (std::fabs(now - 1.0f) < 0.5f / 60.0f) {
                 // Removal from the scene would otherwise free the layer with its check and food.
                 // The reference is given back only after the scene holds the layer again.
                 test->m_screen->retain();
                 test->m_screen->removeFromParent();
             } else if (std::fabs(now - 3.0f) < 0.5f / 60.0f) {
                 test->m_scene->addChild(test->m_screen);
                 test->m_screen->release();
             }
         },
         {{5, true}, {7, false}}},
        {"reset after the first share",
         at(4.5f,
            [](auto*, CheckEatPercent* check, EatSprite* eater) {
                // The food is made whole as well as the check, so the next measurement at 6
                // seconds starts from an uneaten picture.
                eater->reset();
                check->reset();
            }),
         {{2, true}, {4, false}, {6, true}, {8, false}}},
        {"no check nodes", nullptr, {}, false},
    };
    for (const Case& c : cases) {
        m_shares.clear();
        // Frees the last case's layer along with its check, so no old check can add lines to the
        // trace; the pointer is cleared because it is stale from here on.
        m_scene->removeAllChildren();
        m_screen = nullptr;
        // Attached with no nodes so that the case without check nodes still has a food on the
        // screen, only unwatched.
        CheckEatPercent* check = attachCheck({});
        EatSprite* eater = food();
        if (c.withNodes)
            check->addCheckNode(eater);
        frame();
        TraceLines trace(clock());
        int enabledAt = frames();
        check->setEnabled(true);
        // 485 frames: five past the measurement due at 8 seconds, enough for the one frame of
        // tolerance and far short of another.
        for (int i = 1; i <= 8 * 60 + 5; ++i) {
            frame();
            if (c.during)
                c.during(this, check, eater, float(frames() - enabledAt) / 60.0f);
        }
        std::vector<TraceLines::Line> eaten = trace.of("eaten");
        // Stops on a wrong number of lines, since the loop below uses one index for both lists.
        ASSERT_EQ(eaten.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < eaten.size(); ++i) {
            EXPECT_NEAR(eaten[i].frame - enabledAt, c.expected[i].at * 60.0f, 1.0f)
                << c.what << ", check " << i;
            EXPECT_EQ(field(eaten[i], "share").empty(), c.expected[i].whole) << c.what;
            EXPECT_EQ(field(eaten[i], "nodes"), "1") << c.what;
        }
        size_t counting = 0;
        for (const Event& event : c.expected)
            counting += !event.whole;
        EXPECT_EQ(m_shares.size(), counting) << c.what;
        // A disabled check stays on the scheduler and simply measures nothing when its time comes.
        if (std::string(c.what) == "disabled")
            EXPECT_TRUE(director()->getScheduler()->isScheduled("checkSchedle", check));
    }
}

TEST_F(CheckEatPercentTest, BitesBeforeTheWholeIsMeasuredArePartOfIt) {
    CheckEatPercent* check = attachCheck({});
    check->addCheckNode(food());
    frame();
    check->setEnabled(true);
    // The bite at 1 second falls before the whole is taken at 2, so the share at 4 seconds is 0.
    // The next bite comes after that report and shows in the one at 6.
    seconds(1.0f);
    tap(kFoodCentre);
    seconds(3.0f);
    ASSERT_EQ(m_shares.size(), 1u);
    EXPECT_NEAR(m_shares[0], 0.0f, 1e-6);
    tap(kFoodCentre + Vec2(50, 0));
    seconds(2.0f);
    ASSERT_EQ(m_shares.size(), 2u);
    EXPECT_GT(m_shares[1], 0.01f);
}

TEST_F(CheckEatPercentTest, TheTraceGivesTheCountsAndTheShareToFourDecimals) {
    CheckEatPercent* check = attachCheck({});
    EatSprite* eater = food();
    check->addCheckNode(eater);
    // A null node is not added, which is why the trace below still says nodes=1.
    check->addCheckNode(nullptr);
    TraceLines trace(clock());
    check->setEnabled(true);
    check->checkSchedle(0);
    tap(kFoodCentre);
    check->checkSchedle(0);
    std::vector<TraceLines::Line> eaten = trace.of("eaten");
    ASSERT_EQ(eaten.size(), 2u);
    const std::string whole = std::to_string(check->getWholeCount());
    EXPECT_EQ(eaten[0].text, "eaten nodes=1 whole=" + whole);
    // The expected text is built with the same four decimals as the trace, while the callback is
    // compared with the unrounded share.
    char share[16];
    std::snprintf(share, sizeof share, "%.4f",
                  1.0 - double(check->getCurrentCount()) / double(check->getWholeCount()));
    EXPECT_EQ(eaten[1].text, "eaten nodes=1 whole=" + whole + " current=" +
                                 std::to_string(check->getCurrentCount()) + " share=" + share);
    ASSERT_EQ(m_shares.size(), 1u);
    EXPECT_FLOAT_EQ(m_shares[0],
                    float(1.0 - double(check->getCurrentCount()) / double(check->getWholeCount())));
}

TEST_F(CheckEatPercentTest, CountingTheDrawnRectangleGivesTheFullTargetCount) {
    // Nodes are made by a function and not stored, because each case is built anew for both frame
    // sizes, on the layer of that round.
    struct Case {
        const char* what;
        std::function<std::vector<Node*>(CheckEatPercentTest*)> nodes;
    };
    const Case cases[] = {
        {"no bites", [](CheckEatPercentTest* t) { return std::vector<Node*>{t->food()}; }},
        {"a dozen bites with rims",
         [](CheckEatPercentTest* t) {
             EatSprite* eater = t->food();
             // One frame puts the food on stage before the bites, so that the touches can reach
             // it.
             t->frame();
             dozenBites([t](const Vec2& at) { t->tap(at); });
             return std::vector<Node*>{eater};
         }},
        {"three nodes",
         [](CheckEatPercentTest* t) {
             return std::vector<Node*>{t->food(Vec2(150, 300)), t->food(), t->food(Vec2(480, 700))};
         }},
        {"partly outside the target",
         [](CheckEatPercentTest* t) { return std::vector<Node*>{t->food(Vec2(30, 930))}; }},
        {"turned, scaled, at half units",
         [](CheckEatPercentTest* t) {
             // Turned, scaled and off the pixel grid, the picture has edges that cross pixels, so
             // a counted rectangle rounded inwards would lose some of them.
             EatSprite* eater = t->food(Vec2(323.5f, 480.5f));
             eater->setRotation(30.0f);
             eater->setScale(0.7f);
             return std::vector<Node*>{eater};
         }},
        {"a screen-sized picture, clear but for the food, flipped and turned",
         [](CheckEatPercentTest* t) {
             // The opaque part is columns 101 to 299. Flipping moves it to columns 340 to 538 of
             // the 640, so a rectangle that ignored the flip would count the wrong place.
             Sprite* cake = Sprite::createWithTexture(texture(640, 960, [](int x, int y) {
                 return x > 100 && x < 300 && y > 500 && y < 700 ? Color4B(250, 180, 200, 255)
                                                                 : Color4B(0, 0, 0, 0);
             }));
             cake->setFlippedX(true);
             EatSprite* eater = t->food(kFoodCentre, cake);
             eater->setRotation(10.0f);
             eater->setScale(0.5f);
             return std::vector<Node*>{eater};
         }},
        {"nothing visible",
         [](CheckEatPercentTest* t) {
             return std::vector<Node*>{
                 t->food(kFoodCentre, picture([](int, int) { return Color4B(0, 0, 0, 0); }))};
         }},
        {"drawing of unknown extent",
         [](CheckEatPercentTest* t) {
             Node* raw = RawGLSquare::create();
             t->m_screen->addChild(raw);
             return std::vector<Node*>{raw};
         }},
    };
    // The target is 640 wide whatever the frame, and its height follows the shape, cut to whole
    // pixels: 640 * 1920 / 1080 = 1137.8 gives 1137.
    for (auto [width, height, targetHigh] : {std::tuple{640.0f, 960.0f, 960}, {1080, 1920, 1137}}) {
        useFrame(width, height);
        for (const Case& c : cases) {
            m_scene->removeAllChildren();
            // Has to come before the case builds its nodes, which are added to the layer made
            // here.
            CheckEatPercent* check = attachCheck({});
            std::vector<Node*> nodes = c.nodes(this);
            size_t full = 0;
            for (Node* node : nodes) {
                check->addCheckNode(node);
                // Each node is counted on its own and the counts added, so foods that overlap on
                // the screen still count in full.
                full += fullCount(node);
            }
            Image* probe = drawnAlone(nodes[0]);
            EXPECT_EQ(probe->getWidth(), 640);
            EXPECT_EQ(probe->getHeight(), targetHigh);
            probe->release();
            // With nothing visible the full count is 0 but the check reports 1, so a share can be
            // divided by it.
            EXPECT_EQ(measuredWhole(check), std::max<size_t>(full, 1))
                << c.what << " at " << width << "x" << height;
            // Guards against an equality of two empty counts: the raw square must give its 400
            // pixels and the visible foods more than 1000.
            if (std::string(c.what) == "drawing of unknown extent")
                EXPECT_EQ(full, 400u);
            else if (std::string(c.what) != "nothing visible")
                EXPECT_GT(full, 1000u) << c.what;
        }
    }
}

TEST_F(CheckEatPercentTest, TheShareIsThatOfAllTheFoodsTogether) {
    CheckEatPercent* check = attachCheck({});
    Sprite* lastPicture = picture(twoColourFood);
    // The third food has no inside picture, so taking away its only picture leaves it with nothing
    // to count. All three stand at the same place.
    std::vector<EatSprite*> foods = {food(), food(), food(kFoodCentre, lastPicture, false)};
    foods[1]->setScale(0.5f);  // a smaller food at the same place
    size_t wholes[3];
    for (int i = 0; i < 3; ++i) {
        check->addCheckNode(foods[i]);
        wholes[i] = fullCount(foods[i]);
    }
    EXPECT_EQ(measuredWhole(check), wholes[0] + wholes[1] + wholes[2]);
    // Food 2 eaten away completely: the others still cover its place on screen.
    lastPicture->removeFromParent();
    // The third food now counts 0. With wholes of 1000, 250 and 1000 the share would be 1000 /
    // 2250 = 0.44, whereas a count of the screen as one picture would find hardly any change.
    check->checkSchedle(0);
    ASSERT_EQ(m_shares.size(), 1u);
    EXPECT_NEAR(m_shares[0], double(wholes[2]) / double(wholes[0] + wholes[1] + wholes[2]), 1e-6);
    EXPECT_GT(m_shares[0], 0.3f);
}
