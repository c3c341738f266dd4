/*
 * Sends touches to ToolSprite objects in a running scene and compares what they report to their
 * delegate, in exact order. Reports turns each callback into a word, so a whole drag can be
 * checked as one vector. A typical test takes a tool from addTool, gives it target rectangles with
 * addRect, moves it with drag and then compares the words and the tool's position. Other tests
 * cover a missing picture, touches that fall through to a listener below, and the judge point
 * under different anchors and parents.
 */
#include <functional>
#include <string>
#include <vector>

#include "CakeTest.h"
#include "ToolSprite.h"
#include "ToolSpriteDelegate.h"
#include "engine/events/EventListener.h"

using cake_test::CakePack;
using cake_test::CakeTest;

namespace {

// Every report as a word: "down", "move", "up", "in 0", "out", "up in 1", "up out".
class Reports : public ToolSpriteDelegate {
  public:
    void onTouchDown(ToolSprite*, engine::Touch*) override { words.push_back("down"); }
    void onTouchMove(ToolSprite*, engine::Touch*) override { words.push_back("move"); }
    void onTouchUp(ToolSprite*, engine::Touch*) override { words.push_back("up"); }
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch*, const engine::Rect&,
                           int index) override {
        // The word is stored before the hook runs, so a hook that switches the tool off still
        // leaves this report in the list.
        words.push_back("in " + std::to_string(index));
        if (onMoveIn)
            onMoveIn(tool);
    }
    void onTouchMoveOutRect(ToolSprite*, engine::Touch*) override { words.push_back("out"); }
    void onTouchUpInRect(ToolSprite*, engine::Touch*, const engine::Rect&, int index) override {
        words.push_back("up in " + std::to_string(index));
    }
    void onTouchUpOutRect(ToolSprite*, engine::Touch*) override { words.push_back("up out"); }

    std::vector<std::string> words;
    // Empty unless a test sets it. It lets a test change the tool from inside the callback, while
    // the tool is still handling the move.
    std::function<void(ToolSprite*)> onMoveIn;
};

class ToolSpriteTest : public CakeTest {
  protected:
    void SetUp() override {
        CakeTest::SetUp();
        // The picture sizes fix the numbers used in the tests, so changing one means working out
        // the expected points again.
        CakePack::get().picture("png/cake/make/make_sugar0.png", 120, 120);
        CakePack::get().picture("png/cake/make/make_whisk0.png", 200, 300);
        CakePack::get().picture("png/cake/oven/mould0.png", 250, 180);
        m_layer = engine::Layer::create();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(m_layer);
        director()->runWithScene(scene);
        frames(1);
    }
    // A 120 x 120 tool centred at (200, 300).
    ToolSprite* addTool() {
        ToolSprite* tool = ToolSprite::create("png/cake/make/make_sugar0.png");
        tool->setPosition(200, 300);
        tool->setDelegate(&m_reports);
        m_layer->addChild(tool);
        frames(1);
        return tool;
    }
    // The first point begins the touch, the last one ends it, and only those between are sent as
    // moves. Callers therefore repeat the final position: {a, b, c, c} begins at a, moves to b and
    // c, and releases at c. The list must not be empty, since front and back are read without a
    // check.
    static void drag(const std::vector<engine::Vec2>& points) {
        engine::input::touchBegan(points.front());
        frames(1);
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            engine::input::touchMoved(points[i]);
            frames(1);
        }
        engine::input::touchEnded(points.back());
        frames(1);
    }

    engine::Layer* m_layer = nullptr;
    Reports m_reports;
};

TEST_F(ToolSpriteTest, AMissingPictureGivesNoTool) {
    EXPECT_EQ(ToolSprite::create("png/cake/make/no_such_tool.png"), nullptr);
}

TEST_F(ToolSpriteTest, TouchesThatAreNotTheToolsFallThrough) {
    struct Case {
        const char* what;
        engine::Vec2 at;
        std::function<void(ToolSprite*)> prepare;
    };
    // The tool reaches from 140 to 260 across, so a tap at 261 misses it and one at 259 hits. The
    // last case is the control: a plain tool does claim its touch after three cases that were
    // refused.
    const Case cases[] = {
        {"outside the picture", {200 + 61, 300}, [](ToolSprite*) {}},
        {"on an invisible tool", {200, 300}, [](ToolSprite* tool) { tool->setVisible(false); }},
        {"on a busy tool", {200, 300}, [](ToolSprite* tool) { tool->cancelEvent(true); }},
        {"on a tool again", {200 + 59, 300}, [](ToolSprite*) {}},
    };
    // What lies below hears every touch the tool does not claim.
    int below = 0;
    auto* floor = engine::EventListenerTouchOneByOne::create();
    // The comma expression counts the touch first and then returns true, which claims it for this
    // listener.
    floor->onTouchBegan = [&below](engine::Touch*, engine::Event*) { return ++below, true; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(floor, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolSprite* tool = addTool();
        c.prepare(tool);
        const int belowBefore = below;
        m_reports.words.clear();
        tapAt(c.at);
        // The expected result hangs on the label, so renaming the last case means changing this
        // string too.
        const bool claimed = std::string(c.what) == "on a tool again";
        EXPECT_EQ(below - belowBefore, claimed ? 0 : 1);
        EXPECT_EQ(m_reports.words.empty(), !claimed);
        // Each case adds its own tool at the same place, so the old one has to go before it can
        // catch the next tap.
        tool->removeFromParent();
    }
    // The callback refers to a local variable, so the listener must be gone before the test
    // returns.
    director()->getEventDispatcher()->removeEventListener(floor);
}

TEST_F(ToolSpriteTest, OverlappingTargetsReportTheFirst) {
    ToolSprite* tool = addTool();
    tool->addRect(engine::Rect(0, 0, 100, 100));
    tool->addRect(engine::Rect(240, 340, 100, 100));
    tool->addRect(engine::Rect(230, 330, 100, 100));
    // (250, 350) lies in rectangles 1 and 2, and the lower index wins. (235, 335) is short of
    // rectangle 1, which starts at 240, so it gives 2. A point in no rectangle gives -1.
    EXPECT_EQ(tool->isInRect(engine::Vec2(250, 350)), 1);
    EXPECT_EQ(tool->isInRect(engine::Vec2(235, 335)), 2);
    EXPECT_EQ(tool->isInRect(engine::Vec2(500, 500)), -1);
    // The touch begins at the tool's centre, so the tool's position equals the touch point all the
    // way. (230, 330) is the very corner of rectangle 2 and counts as inside. Each move sends its
    // target report before the plain move report.
    drag({{200, 300}, {230, 330}, {250, 350}, {250, 350}});
    EXPECT_EQ(m_reports.words,
              (std::vector<std::string>{"down", "in 2", "move", "in 1", "move", "up", "up in 1"}));
    tool->clearRectVector();
    EXPECT_EQ(tool->isInRect(engine::Vec2(250, 350)), -1);
}

TEST_F(ToolSpriteTest, AReleaseOutsideReportsUpThenOutAndTheToolStays) {
    ToolSprite* tool = addTool();
    tool->addRect(engine::Rect(400, 400, 100, 100));
    drag({{200, 300}, {180, 280}, {150, 250}, {150, 250}});
    EXPECT_EQ(m_reports.words,
              (std::vector<std::string>{"down", "out", "move", "out", "move", "up", "up out"}));
    // Time passes before the position is read, so a tool that glided back to its start would be
    // noticed.
    seconds(1.0f);
    EXPECT_EQ(tool->getPosition(), engine::Vec2(150, 250));
}

TEST_F(ToolSpriteTest, AToolSwitchedOffInATargetHearsNoMoreOfTheTouch) {
    ToolSprite* tool = addTool();
    tool->addRect(engine::Rect(220, 320, 100, 100));
    m_reports.onMoveIn = [](ToolSprite* t) { t->cancelEvent(true); };
    drag({{200, 300}, {230, 330}, {260, 360}, {260, 360}});
    // The same move still ends with its move report; nothing after it.
    EXPECT_EQ(m_reports.words, (std::vector<std::string>{"down", "in 0", "move"}));
    // The step to (230, 330) was already made when the target report switched the tool off; the
    // later one to (260, 360) has no effect.
    EXPECT_EQ(tool->getPosition(), engine::Vec2(230, 330));
}

TEST_F(ToolSpriteTest, AToolThatDoesNotFollowOnlyReportsMovesAndTheRelease) {
    ToolSprite* tool = addTool();
    tool->setIsMove(false);
    tool->addRect(engine::Rect(150, 250, 100, 100));
    // The release is judged by where the tool is, not the finger. The finger ends at (350, 450),
    // outside the rectangle, but the tool still stands at (200, 300), inside it, so the last word
    // is "up in 0".
    drag({{200, 300}, {300, 400}, {350, 450}, {350, 450}});
    EXPECT_EQ(tool->getPosition(), engine::Vec2(200, 300));
    EXPECT_EQ(m_reports.words, (std::vector<std::string>{"down", "move", "move", "up", "up in 0"}));
}

TEST_F(ToolSpriteTest, JudgePoints) {
    // The tin's anchor is set after it is made: from its entry its judge point is its centre.
    ToolSprite* mould = ToolSprite::create("png/cake/oven/mould0.png");
    mould->setAnchorPoint(engine::Vec2(1, 0));
    mould->setPosition(600, 120);
    engine::Layer* holder = engine::Layer::create();
    holder->setPosition(30, 40);
    holder->addChild(mould);
    m_layer->addChild(holder);
    // With anchor (1, 0) the position is the picture's lower right corner, so the centre of the
    // 250 x 180 picture lies 125 to the left and 90 up. The holder's offset is added as well,
    // which gives (505, 250).
    EXPECT_EQ(mould->getJudgePosition(), engine::Vec2(600 + 30 - 125, 120 + 40 + 90));

    // The whisk's head: the response point (0.14, 0.18) with the anchor at its lower right.
    ToolSprite* whisk = ToolSprite::create("png/cake/make/make_whisk0.png");
    whisk->setAnchorPoint(engine::Vec2(1, 0));
    whisk->setResponsePoint(engine::Vec2(0.14f, 0.18f));
    whisk->setPosition(620, 200);
    m_layer->addChild(whisk);
    const engine::Vec2 head = whisk->getJudgePosition();
    // The response point is a fraction of the picture measured from its lower left corner. The
    // left edge is at 620 - 200 = 420, and 0.14 of 200 adds 28, giving 448; upwards, 0.18 of 300
    // adds 54 to 200, giving 254.
    EXPECT_NEAR(head.x, 620 - 0.86f * 200, 0.01f);
    EXPECT_NEAR(head.y, 200 + 0.18f * 300, 0.01f);
}

TEST_F(ToolSpriteTest, AToolMovedToAnotherParentMovesOncePerMove) {
    ToolSprite* tool = addTool();
    // Keeps the tool alive while it has no parent. The new parent takes its own reference in
    // addChild, so the release has to come after that.
    tool->retain();
    tool->removeFromParent();
    engine::Layer* other = engine::Layer::create();
    m_layer->addChild(other);
    other->addChild(tool);
    tool->release();
    frames(1);
    drag({{200, 300}, {210, 300}, {230, 300}, {230, 300}});
    // The finger travels 30 units in two moves. If the change of parent left the tool handling
    // each move twice, the steps would add up to 60 and the words would be doubled.
    EXPECT_EQ(tool->getPosition(), engine::Vec2(230, 300));
    EXPECT_EQ(m_reports.words,
              (std::vector<std::string>{"down", "out", "move", "out", "move", "up", "up out"}));
}

}  // namespace
