/*
 * Tests how a scroll view shares touches with a child button and how its content moves during and
 * after a drag. A touch on the button goes to it first; once the finger has moved far enough the
 * view takes over, cancels the button and shifts the container. Releasing a moving finger starts a
 * glide that advances with each frame, so the tests step the main loop by hand to watch it.
 * Offsets are the container's position relative to the view, from -700 at the top of the content
 * to 0 at the bottom.
 */
#include <cmath>
#include <vector>

#include "UiTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;
using uitest::EventLog;
using uitest::UiTest;

namespace {

using T = TouchEventType;

// A 200 x 300 vertical view at (100, 100) over a 200 x 1000 container, showing its top, with a
// button on the container that starts at the view's centre (200, 250).
class ScrollViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        view = ScrollView::create(Size(200, 300));
        view->setPosition(Vec2(100, 100));
        view->setInnerContainerSize(Size(200, 1000));
        view->setContentOffset(Vec2(0, -700));
        scene->addChild(view);
        button = Button::create();
        button->setContentSize(Size(100, 100));
        // The button's centre on screen is the view's position plus the offset plus this point: x
        // = 100 + 0 + 100 = 200, y = 100 - 700 + 850 = 250.
        button->setPosition(Vec2(100, 850));
        view->addChild(button);
        button->addTouchEventListener(log.recorder());
    }

    ScrollView* view = nullptr;
    Button* button = nullptr;
    EventLog log;
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainer) {
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    // The lower limit is the view's height less the container's: 300 - 1000 = -700.
    EXPECT_EQ(view->getMinContentOffset(), Vec2(0, -700));
    EXPECT_EQ(view->getMaxContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ShortDragOnAChildStaysATap) {
    // Six points in three moves of two stay under the drag threshold, so each move reaches the
    // button and the content stays still.
    drag(Vec2(200, 250), Vec2(200, 256), 3);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -700));
    EXPECT_EQ(log.events, (std::vector<T>{T::BEGAN, T::MOVED, T::MOVED, T::MOVED, T::ENDED}));
}

TEST_F(ScrollViewTest, DragBeyondTheThresholdScrollsAndCancelsTheChild) {
    input::touchBegan(Vec2(200, 250));
    input::touchMoved(Vec2(200, 255));
    // The finger is now 20 points from its start and past the threshold. The content catches up
    // the whole distance, -700 + 20 = -680, and the button gets CANCELED in place of this move.
    input::touchMoved(Vec2(200, 270));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -680)) << "the content moves as far as the finger";
    input::touchMoved(Vec2(200, 300));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -650));
    input::touchEnded(Vec2(200, 300));
    EXPECT_EQ(log.events, (std::vector<T>{T::BEGAN, T::MOVED, T::CANCELED}));
}

TEST_F(ScrollViewTest, DragOnTheEmptyViewScrollsOnlyAlongItsDirection) {
    // With the button hidden the touch lands on the view itself. The 60 points of sideways
    // movement must be dropped.
    button->setVisible(false);
    drag(Vec2(200, 250), Vec2(260, 350), 4);
    EXPECT_EQ(view->getContentOffset().x, 0.0f);
    EXPECT_GT(view->getContentOffset().y, -700.0f);
}

TEST_F(ScrollViewTest, ReleaseGlidesOnAndTheOwnerCanStopIt) {
    drag(Vec2(200, 150), Vec2(200, 250), 5);  // 20 points per move
    float released = view->getContentOffset().y;
    // The drag alone moves the content by its full 100 points, -700 + 100 = -600; anything beyond
    // that comes from the glide.
    EXPECT_FLOAT_EQ(released, -600.0f);
    EXPECT_TRUE(view->isAutoScrolling());
    frame(3);
    float gliding = view->getContentOffset().y;
    EXPECT_GT(gliding, released);
    view->stopAutoScroll();
    frame(10);
    EXPECT_EQ(view->getContentOffset().y, gliding);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, UnschedulingAllCallbacksStopsTheGlideToo) {
    drag(Vec2(200, 150), Vec2(200, 250), 5);
    // The glide is driven by a scheduled callback, so removing the view's callbacks freezes the
    // content where the drag left it.
    view->unscheduleAllCallbacks();
    float stopped = view->getContentOffset().y;
    frame(10);
    EXPECT_EQ(view->getContentOffset().y, stopped);
}

TEST_F(ScrollViewTest, GlideSlowsDownAndComesToRest) {
    drag(Vec2(200, 150), Vec2(200, 250), 5);
    // Ten seconds of frames, ample time for the glide to end.
    frame(600);
    EXPECT_FALSE(view->isAutoScrolling());
    float rest = view->getContentOffset().y;
    EXPECT_GT(rest, -600.0f);
    EXPECT_LE(rest, 0.0f);
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesOnTimeAtAnEvenPace) {
    // 600 points in 60 frames is 10 per frame: about -400 after 30 frames, about -110 after 59,
    // and exactly -100 on the last one.
    view->setContentOffsetInDuration(Vec2(0, -100), 1.0f);
    frame(30);
    EXPECT_NEAR(view->getContentOffset().y, -400.0f, 0.5f);
    frame(29);
    EXPECT_GT(view->getContentOffset().y - -100.0f, -20.0f);
    EXPECT_NE(view->getContentOffset().y, -100.0f);
    frame(1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, OwnerMayPlaceTheContentBeyondTheEnds) {
    // Offsets set by the owner are not clamped: 50 lies beyond the maximum of 0 and no spring
    // pulls it back.
    view->setContentOffset(Vec2(0, 50));
    frame(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 50));
}

TEST_F(ScrollViewTest, WithBounceADragPastTheEndSpringsBack) {
    view->setBounceEnabled(true);
    view->setContentOffset(Vec2(0, 0));
    button->setVisible(false);
    input::touchBegan(Vec2(200, 300));
    input::touchMoved(Vec2(200, 350));
    // The repeated position brings the finger's speed to zero, so the release starts only the
    // spring back and no glide.
    input::touchMoved(Vec2(200, 350));  // the finger rests before lifting
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 50));
    input::touchEnded(Vec2(200, 350));
    // Rounds the duration up to whole frames and adds one to spare.
    frame(int(std::ceil(ScrollView::kBounceDuration * 60)) + 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtTheEnd) {
    view->setContentOffset(Vec2(0, 0));
    button->setVisible(false);
    // Bounce is off unless enabled, so the 50 points of drag past the end have no effect.
    drag(Vec2(200, 300), Vec2(200, 350), 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, HandFedTouchesScrollAfterTheListenerIsRemoved) {
    view->getEventDispatcher()->removeEventListener(view->getTouchListener());
    button->setVisible(false);
    drag(Vec2(200, 250), Vec2(200, 300), 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -700)) << "no listener, no scrolling";

    Touch touch;
    touch.begin(Vec2(200, 250));
    ASSERT_TRUE(view->onTouchBegan(&touch, nullptr));
    // A single move of 40 points crosses the threshold at once and counts in full: -700 + 40 =
    // -660.
    touch.moveTo(Vec2(200, 290));
    view->onTouchMoved(&touch, nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -660));
    view->onTouchCancelled(&touch, nullptr);
    EXPECT_FALSE(view->isAutoScrolling()) << "a cancel does not glide";

    touch.begin(Vec2(50, 50));
    EXPECT_FALSE(view->onTouchBegan(&touch, nullptr)) << "outside the view";
}

TEST_F(ScrollViewTest, ButtonScrolledOutOfTheViewTakesNoTap) {
    // The button's centre is now at y = 100 - 400 + 850 = 550, while the view ends at 400. The tap
    // hits the button's own area but lies outside the part that the view shows.
    view->setContentOffset(Vec2(0, -400));  // the button is now above the view
    tap(Vec2(200, 550));
    EXPECT_TRUE(log.events.empty());
}

TEST_F(ScrollViewTest, ScrollBarFollowsTheOffsetAndItsSwitches) {
    EXPECT_EQ(view->getScrollBarOpacity(), 100);
    view->setScrollBarOpacity(0);
    EXPECT_EQ(view->getScrollBarOpacity(), 0);
    int scrolled = 0;
    view->setScrollCallback([&](ScrollView*) { ++scrolled; });
    view->setContentOffset(Vec2(0, -350));
    // The callback runs within setContentOffset, once for the change, with no frame needed.
    EXPECT_EQ(scrolled, 1);
    view->setScrollBarEnabled(false);
    EXPECT_FALSE(view->isScrollBarEnabled());
}

}  // namespace
