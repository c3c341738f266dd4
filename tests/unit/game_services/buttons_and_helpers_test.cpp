/*
 * Drives the sprite buttons with simulated touches, and checks the helpers that move, hide, stop,
 * re-parent and visit nodes. A test hangs its nodes on the fixture's scene, sends touches through
 * the input functions or lets time pass with frame() and seconds(), then reads back the node's
 * pose or the fixture's counters. Touch state and event listeners are shared by the whole process,
 * so they are cleared between tests. Time checks sit on both sides of an action's duration, so
 * that an early callback fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameServicesTest.h"
#include "SpriteButton.h"
#include "common/ActionHelper.h"
#include "common/MySpriteButton.h"
#include "common/NodeHelper.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using game_services_test::SceneTest;
using game_services_test::writePicture;
using platform_test::TempFolder;

namespace {

// Tests that press a button share one 100 x 50 picture and two counters, which start at zero
// because gtest builds a new fixture for each test.
class ButtonsAndHelpersTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_picture = m_files.path() + "button.png";
        writePicture(m_picture, 100, 50, 200);
    }
    void TearDown() override {
        // A finger left down by a test is lifted while the listeners still exist, so they hear the
        // cancel. Only then are the listeners dropped and the scene taken down.
        if (input::isTouchDown())
            input::touchCancelled(Vec2());
        director()->getEventDispatcher()->removeAllEventListeners();
        SceneTest::TearDown();
    }
    // A button whose lower-left corner is at (100, 100): it covers (100..200, 100..150).
    template <typename Button>
    Button* place(Button* button) {
        // The position is the centre of the picture: 150 - 100 / 2 = 100 and 125 - 50 / 2 = 100
        // give the lower-left corner that the touch points rely on.
        button->setPosition(150, 125);
        m_scene->addChild(button, 1);
        frame();
        return button;
    }
    // Something under the buttons that hears every touch nobody above swallowed.
    void listenUnderneath() {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++m_touchesUnderneath;
            return true;
        };
        // The tests count on this listener being asked after the button: a swallowed touch must
        // leave m_touchesUnderneath at 0.
        director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    TempFolder m_files;
    std::string m_picture;
    int m_clicks = 0;
    int m_touchesUnderneath = 0;
};

// A picture that cannot be loaded, or a null texture, gives a null pointer instead of a button
// without an image, so callers have to check the result.
TEST_F(ButtonsAndHelpersTest, MissingPictureMakesNoButton) {
    EXPECT_EQ(SpriteButton::create(m_files.path() + "none.png", nullptr, true, true), nullptr);
    EXPECT_EQ(MySpriteButton::create(m_files.path() + "none.png", nullptr, true, false), nullptr);
    EXPECT_EQ(MySpriteButton::createTexture(nullptr, nullptr, true, false), nullptr);
}

TEST_F(ButtonsAndHelpersTest, ReleaseInsideClicksOnceWithTheButton) {
    SpriteButton* clicked = nullptr;
    // The third argument is the swallow flag and the fourth asks for the grey look. With the
    // fourth false, a press shows as growth to 1.1 instead of a tint.
    auto* button = place(SpriteButton::create(
        m_picture, [&](SpriteButton* b) { clicked = b, ++m_clicks; }, true, false));
    input::touchBegan(Vec2(110, 110));
    EXPECT_FLOAT_EQ(button->getScale(), 1.1f);
    EXPECT_EQ(button->getTouchStart(), Vec2(110, 110));
    // The finger moves 80 to the right and 30 up but stays within (100..200, 100..150), so the
    // release still counts as a click.
    input::touchMoved(Vec2(190, 140));
    input::touchEnded(Vec2(190, 140));
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(clicked, button);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ButtonsAndHelpersTest, FingerSlidingOffAndReleasedOutsideCallsNothing) {
    auto* button = place(SpriteButton::create(
        m_picture, [&](SpriteButton*) { ++m_clicks; }, true, false));
    input::touchBegan(Vec2(150, 125));
    // x = 250 is past the right edge at 200. The pressed look has to go as soon as the finger
    // leaves, not just when it is lifted.
    input::touchMoved(Vec2(250, 125));
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    input::touchEnded(Vec2(260, 125));
    EXPECT_EQ(m_clicks, 0);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

// With the grey look the press changes the colour and leaves the scale alone. A cancelled touch
// must undo the tint just as a release would. The null callback shows that a button may be made
// without one.
TEST_F(ButtonsAndHelpersTest, GreyPressTintsWhileTheFingerIsDown) {
    auto* button = place(SpriteButton::create(m_picture, nullptr, true, true));
    input::touchBegan(Vec2(150, 125));
    EXPECT_EQ(button->getColor(), Color3B::GRAY);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    input::touchCancelled(Vec2(150, 125));
    EXPECT_EQ(button->getColor(), Color3B::WHITE);
}

TEST_F(ButtonsAndHelpersTest, DisabledButtonLetsTheTouchThrough) {
    listenUnderneath();
    auto* button = place(SpriteButton::create(
        m_picture, [&](SpriteButton*) { ++m_clicks; }, true, false));
    // The button was made with swallowing on, yet the listener below must hear the touch: being
    // disabled outweighs the swallow flag.
    button->setEnabled(false);
    input::touchBegan(Vec2(150, 125));
    input::touchEnded(Vec2(150, 125));
    EXPECT_EQ(m_clicks, 0);
    EXPECT_EQ(m_touchesUnderneath, 1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ButtonsAndHelpersTest, SwallowFlagDecidesWhetherTheTouchGoesOn) {
    for (bool swallow : {true, false}) {
        m_touchesUnderneath = 0;
        listenUnderneath();
        auto* button = place(SpriteButton::create(m_picture, nullptr, swallow, true));
        input::touchBegan(Vec2(150, 125));
        input::touchEnded(Vec2(150, 125));
        EXPECT_EQ(m_touchesUnderneath, swallow ? 0 : 1) << "swallow " << swallow;
        button->removeFromParent();
        // Each round adds its own listener underneath. Without this the first round's listener
        // would count in the second round as well, and the total would no longer be 1.
        director()->getEventDispatcher()->removeAllEventListeners();
    }
}

TEST_F(ButtonsAndHelpersTest, OwnTouchBeganCallbackReplacesTheGreyLook) {
    int pressed = 0;
    auto* button = place(MySpriteButton::create(
        m_picture, [&](MySpriteButton*) { ++m_clicks; }, true, false));
    // The owner's callback takes over the whole pressed look, so the colour stays white and the
    // only visible change is the scale of 0.9 set here.
    button->setSelectorTouchBegan([&](MySpriteButton* b) {
        ++pressed;
        b->setScale(0.9f);
    });
    input::touchBegan(Vec2(150, 125));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(button->getColor(), Color3B::WHITE);
    input::touchEnded(Vec2(150, 125));
    EXPECT_EQ(m_clicks, 1);
    // The studio button restores only the colour: the owner's look stays the owner's.
    EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
}

// Visible area (0, 0, 640, 960); a 100 x 50 node anchored at (0.5, 0.5) under a parent that
// stands at (40, 30), so every edge position is the world edge moved into the parent.
struct EdgeCase {
    // 0 is above the top edge, 1 below the bottom, 2 left and 3 right. Another value, such as 7
    // below, leaves the target as it is.
    int direction;
    Vec2 expected;
};

TEST_F(ButtonsAndHelpersTest, OffscreenPositionsLieJustPastEachEdge) {
    Node* parent = Node::create();
    parent->setPosition(40, 30);
    m_scene->addChild(parent);
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->addChild(node);
    const Vec2 target(200, 300);  // world (240, 330)
    // The node clears the edge by half its size, and the parent's place is then taken off: going
    // up, 960 + 25 - 30 = 955; going right, 640 + 50 - 40 = 650. The coordinate along the edge
    // keeps the target's value.
    const EdgeCase cases[] = {
        {0, Vec2(200, 960 + 25 - 30)},
        {1, Vec2(200, -25 - 30)},
        {2, Vec2(-50 - 40, 300)},
        {3, Vec2(640 + 50 - 40, 300)},
        {7, target},
    };
    for (const EdgeCase& c : cases) {
        Vec2 at = ActionHelper::getOffscreenPosition(node, target, c.direction);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3) << "direction " << c.direction;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3) << "direction " << c.direction;
    }
}

TEST_F(ButtonsAndHelpersTest, HideToTheLeftRemovesTheNodeThenCallsBack) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(320, 480);
    // hide() takes the node from its parent, and both the callback and the last check read it
    // after that. This extra reference keeps it alive until the release() at the end.
    node->retain();
    m_scene->addChild(node);
    std::vector<std::string> seen;
    ActionHelper::hide(
        node, 2,
        [&] {
            // The two entries record the state at the moment of the call: the node is already
            // detached and stands at x = -50, half its width past the left edge.
            seen.push_back(node->getParent() ? "still attached" : "removed");
            seen.push_back("x " + std::to_string(int(node->getPositionX())));
        },
        true, 0.6f);
    // After 0.5 s the 0.6 s move is still under way, so nothing may have been called. The further
    // 0.2 s brings the total to 0.7 s, past its end.
    seconds(0.5f);
    EXPECT_TRUE(seen.empty());
    seconds(0.2f);
    EXPECT_EQ(seen, (std::vector<std::string>{"removed", "x -50"}));
    EXPECT_FLOAT_EQ(node->getPositionY(), 480.0f);
    node->release();
}

TEST_F(ButtonsAndHelpersTest, HiddenNodeOwnedOnlyByItsParentStillCallsBack) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    m_scene->addChild(node);
    frame();  // the pool lets go: only the scene holds the node now
    int called = 0;
    // Removing the node here drops its last reference, so the callback must not depend on the node
    // outliving its removal. It has to run exactly once.
    ActionHelper::hide(
        node, 3, [&] { ++called; }, true, 0.2f);
    seconds(0.5f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(ButtonsAndHelpersTest, BezierEntranceFromTheLeftCornerEndsOnTheTarget) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_scene->addChild(node);
    int arrived = 0;
    ActionHelper::showBezier(
        node, Vec2(320, 480), 2, [&] { ++arrived; }, 0.5f);
    // The start is set at once, before a frame has passed. It is the lower-left corner with the
    // whole node outside: half the width (50) and half the height (25) below zero.
    EXPECT_NEAR(node->getPositionX(), -50.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -25.0f, 1e-3);
    seconds(0.6f);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(node->getPositionX(), 320.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 480.0f, 1e-3);
}

TEST_F(ButtonsAndHelpersTest, ShakeComesBackToWhereItStarted) {
    Node* node = Node::create();
    node->setPosition(100, 100);
    m_scene->addChild(node);
    node->runAction(ActionHelper::createShakeAction(5.0f, 0.1f));
    // At 0.3 s the node stands the full 5 to the right of its start. By 0.7 s the shake is over
    // and must leave no offset, or repeated shakes would make the node drift.
    seconds(0.3f);
    EXPECT_NEAR(node->getPositionX(), 105.0f, 1e-3);
    seconds(0.4f);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3);
}

// A node stopped 0.1 s into an action: only the press feedback and the rocking, which always
// come back to scale 1 and rotation 0, are put back there; anything else stays where it was.
struct StopCase {
    const char* what;
    // A function rather than a ready action, because gtest gathers the parameters before a fixture
    // is set up. The action is made inside the running test.
    std::function<Action*()> action;
    // The pose expected after the stop. The node begins at scale 0.7 and rotation 4, so a value
    // that was put back to 1 or 0 can be told from one left alone.
    float scaleX, scaleY, rotation;
};

// gtest finds this overload by the argument's type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const StopCase& stop, std::ostream* out) {
    *out << stop.what;
}

class StopToRestTest : public ButtonsAndHelpersTest,
                       public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopToRestTest, StoppingPutsTheNodeBackAtRestOnlyWhereTheStoppedActionWouldHave) {
    Node* node = Node::create();
    node->setScale(0.7f);
    node->setRotation(4.0f);
    m_scene->addChild(node);
    node->runAction(GetParam().action());
    // A second action runs alongside, at 60 units a second. It must be stopped too, but where it
    // has brought the node is kept.
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    seconds(0.1f);
    const float x = node->getPositionX();
    ActionHelper::stopActionsToRest(node);
    // Half a second more would show up an action that survived the stop, since x would go on
    // growing.
    seconds(0.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << GetParam().what;
    EXPECT_FLOAT_EQ(node->getPositionX(), x) << GetParam().what;
    EXPECT_NEAR(node->getScaleX(), GetParam().scaleX, 1e-3) << GetParam().what;
    EXPECT_NEAR(node->getScaleY(), GetParam().scaleY, 1e-3) << GetParam().what;
    EXPECT_NEAR(node->getRotation(), GetParam().rotation, 1e-3) << GetParam().what;
}

// Press feedback resets only the scale and rocking only the rotation. The squash is halfway after
// 0.1 of its 0.2 s, so it stays at 0.7 - 0.2 / 2 = 0.6, and the delay changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Actions, StopToRestTest,
    ::testing::Values(
        StopCase{"press feedback", [] { return ActionHelper::createPressFeedback(); }, 1, 1, 4},
        StopCase{"rocking", [] { return ActionHelper::createRoteAction(10, 0.22f); }, 0.7f, 0.7f,
                 0},
        StopCase{"untagged squash", [] { return ScaleTo::create(0.2f, 0.5f); }, 0.6f, 0.6f, 4},
        StopCase{"nothing of the pose", [] { return DelayTime::create(1.0f); }, 0.7f, 0.7f, 4}));

TEST_F(ButtonsAndHelpersTest, ReAddNodeKeepsTheWorldPlaceAndTheRunningAction) {
    Node* from = Node::create();
    from->setPosition(100, 200);
    from->setScale(2.0f);
    Node* to = Node::create();
    to->setPosition(300, 50);
    m_scene->addChild(from);
    m_scene->addChild(to);
    Node* node = Node::create();
    node->setContentSize(Size(40, 40));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(10, 10);
    from->addChild(node);
    // The anchor's place in the world is 100 + 2 * 10 = 120 and 200 + 2 * 10 = 220. Under the new
    // parent at (300, 50) the same point is (-180, 170), so the position has to be recalculated.
    Vec2 worldBefore = node->convertToWorldSpace(node->getAnchorPointInPoints());
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));

    NodeHelper::reAddNode(node, to);
    EXPECT_EQ(node->getParent(), to);
    Vec2 worldAfter = node->convertToWorldSpace(node->getAnchorPointInPoints());
    EXPECT_NEAR(worldAfter.x, worldBefore.x, 1e-3);
    EXPECT_NEAR(worldAfter.y, worldBefore.y, 1e-3);
    // Taking a node off its parent in the ordinary way may clean up its actions. The move under
    // way must outlast the change of parent.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ButtonsAndHelpersTest, VisitingSurvivesAVisitorThatRemovesNodes) {
    Node* root = Node::create();
    m_scene->addChild(root);
    for (const char* name : {"a", "b", "c"}) {
        Node* child = Node::create();
        child->setName(name);
        root->addChild(child);
    }
    root->getChildByName("b")->addChild(Node::create());
    std::vector<std::string> visited;
    NodeHelper::visitAllNode(root, [&](Node* node) {
        visited.push_back(node->getName().empty() ? "-" : node->getName());
        // The visitor takes out "b" while its parent's children are being walked. "b" and its
        // unnamed child are still visited and "c" is not skipped, so the walk cannot depend on the
        // live child list.
        if (node->getName() == "a")
            root->removeChildByName("b");
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"-", "a", "b", "-", "c"}));
    EXPECT_EQ(root->getChildrenCount(), 2u);
}

TEST_F(ButtonsAndHelpersTest, CentreOfNoNodeIsTheOrigin) {
    EXPECT_EQ(NodeHelper::getNodeCenterLocal(nullptr), Vec2(0, 0));
}

TEST_F(ButtonsAndHelpersTest, UncachedSpriteShowsThePictureAsItIsNowOnDisk) {
    std::string picture = m_files.path() + "eatFood0.png";
    writePicture(picture, 10, 10, 255);
    // This loads the 10 x 10 picture through the texture cache before the file changes. The new
    // size of 20 x 30 then tells a fresh read from the cached texture.
    Sprite* shownBefore = Sprite::create(picture);
    ASSERT_NE(shownBefore, nullptr);
    writePicture(picture, 20, 30, 0);

    Sprite* fresh = NodeHelper::spriteCreateWithNoCache(picture);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getTexture()->getPixelsWide(), 20);
    EXPECT_EQ(fresh->getTexture()->getPixelsHigh(), 30);
    EXPECT_NE(fresh->getTexture(), TextureCache::getInstance()->getTextureForKey(picture));
    EXPECT_EQ(NodeHelper::spriteCreateWithNoCache(m_files.path() + "gone.png"), nullptr);
}

}  // namespace
