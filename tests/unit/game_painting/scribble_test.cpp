// Finger painting without looking at pixels: where stamps go, what the painting program is
// told, the brush choices and the touch switches.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../platform/TestSupport.h"
#include "common/ScribbleWithCallBack.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Input.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/SharedGLContext.h"

using namespace engine;
using test_support::LogCapture;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Every node of these tests is 64 x 64 with its canvas's lower-left corner here in the world.
const Vec2 kCanvasOrigin(100, 200);

Director* director() {
    return Director::getInstance();
}

// A GL renderer, a running scene and plain pictures written on demand.
class ScribbleTest : public ::testing::Test {
  protected:
    // The renderer must be in place before a scene runs, and one frame is run so that tests begin
    // with the scene already on stage.
    void SetUp() override {
        ASSERT_NE(test_support::sharedGLContext(), nullptr);
        m_renderer = std::make_unique<GLRenderer>();
        m_renderer->setScreen(test_support::sharedGLContext()->getScreen());
        director()->setRenderer(m_renderer.get());
        m_scene = Scene::create();
        director()->runWithScene(m_scene);
        director()->mainLoop(kFrame, false);
    }
    // The order matters. A touch still down is cancelled while its listeners exist; then the
    // scene, the leftover listeners, the pooled objects and the textures go while the renderer is
    // alive. The director lets go of the renderer before it is destroyed, so it never holds a
    // dangling pointer.
    void TearDown() override {
        if (input::isTouchDown())
            input::touchCancelled(Vec2());
        director()->reset();
        director()->getEventDispatcher()->removeAllEventListeners();
        AutoreleasePool::getInstance()->clear();
        TextureCache::getInstance()->removeAllTextures();
        director()->setRenderer(nullptr);
        m_renderer.reset();
    }

    // An opaque white picture of that size, written once.
    std::string picture(int width, int height) {
        // The name depends on the size alone, so equal sizes give equal paths. Tests use this to
        // ask for the same cached picture or kept target again.
        std::string path =
            m_folder.path() + std::to_string(width) + "x" + std::to_string(height) + ".png";
        Image image;
        image.initWithRawData(std::vector<uint8_t>(size_t(width) * size_t(height) * 4, 255), width,
                              height);
        image.savePng(path, true);
        return path;
    }

    // A node on stage with its canvas's lower-left corner at kCanvasOrigin.
    template <typename T = ScribbleNode>
    T* addNode(int brushWidth = 8, int brushHeight = 8) {
        T* node = T::create(Size(64.7f, 64.2f));  // truncated to 64 x 64
        // The node is placed by its centre: (132, 232) less half of 64 puts the lower-left corner
        // at (100, 200).
        node->setPosition(kCanvasOrigin + Vec2(32, 32));
        m_scene->addChild(node);
        EXPECT_TRUE(node->useBrush(picture(brushWidth, brushHeight), Scribble::kBrushOver));
        node->useTarget(picture(64, 64));
        return node;
    }

    // Each stamp is one draw call, so the growth of the renderer's counter is the number of
    // stamps. The work must not run a frame, because drawing the scene would be counted too.
    unsigned stampsDuring(const std::function<void()>& work) const {
        unsigned before = m_renderer->getDrawCallCount();
        work();
        return m_renderer->getDrawCallCount() - before;
    }

    std::unique_ptr<GLRenderer> m_renderer;
    Scene* m_scene = nullptr;
    platform_test::TempFolder m_folder;
};

// Looks up a value by the uniform's location among those recorded for the program. A uniform that
// was never set fails the test and gives (0, 0), so the caller can carry on.
Vec2 uniformVec2(GLProgram* program, const char* name) {
    GLint location = program->getUniformLocation(name);
    for (const GLProgram::UniformValue& value : program->getUniformValues()) {
        if (value.location == location)
            return Vec2(value.x, value.y);
    }
    ADD_FAILURE() << name << " was never set";
    return Vec2();
}

}  // namespace

TEST_F(ScribbleTest, TheNodeIsItsCanvasTruncatedToWholePixelsAndCentred) {
    ScribbleNode* node = addNode();
    EXPECT_EQ(node->getCanvasSize(), Size(64, 64));
    EXPECT_EQ(node->getContentSize(), Size(64, 64));
    EXPECT_EQ(node->getCanvas()->getParent(), node);
    EXPECT_EQ(node->convertToWorldSpace(Vec2::ZERO), kCanvasOrigin);
    EXPECT_EQ(node->getCanvas()->convertToWorldSpace(Vec2::ZERO), kCanvasOrigin);
    // A width of 0.9 is cut to 0 pixels, and a canvas without pixels is refused with null.
    EXPECT_EQ(ScribbleNode::create(Size(0.9f, 10)), nullptr);

    Texture2D* canvasTexture = node->getCanvas()->getTexture();
    // Turned off first, so the check below shows that antiAliasing turned it on.
    canvasTexture->setLinearFiltering(false);
    node->getScribble()->antiAliasing(node->getCanvas());
    EXPECT_TRUE(canvasTexture->isLinearFiltering());
}

// Table rows print as their names.
template <typename Case>
auto operator<<(std::ostream& out, const Case& c)
    -> decltype(static_cast<const char*>(c.name), out) {
    // The trailing return type drops this template for types without a name that converts to const
    // char*. The case types share its namespace, so the test library finds it when it prints a
    // parameter.
    return out << c.name;
}

// One straight stroke, its brush, and the stamps expected in order from the start point.
struct LineCase {
    const char* name;
    Vec2 from, to;
    int brushWidth;
    float brushScale;
    std::vector<Vec2> stamps;  // canvas space
};

class ScribbleLine : public ScribbleTest, public ::testing::WithParamInterface<LineCase> {};

// The step is a quarter of the scaled brush width but at least 1 point: 40 gives 10, 10 at scale 2
// gives 5, and 3 gives 1 instead of 0.75. The cases fit a length cut to whole points, with stamps
// only at distances below it: 20 and 20.5 points both give stamps at 0 and 10, while 21 adds one
// at 20. A stroke of 0.7 points gives none.
TEST_P(ScribbleLine, StampsEveryQuarterBrushWidthAndNeverAtTheEnd) {
    const LineCase& c = GetParam();
    ScribbleNode* node = addNode();
    ASSERT_TRUE(node->useBrush(picture(c.brushWidth, 8), Scribble::kBrushOver, c.brushScale));
    const Vec2 from = kCanvasOrigin + c.from, to = kCanvasOrigin + c.to;
    std::vector<Vec2> points = node->linePoints(from, to);
    // Has to stop the test on a mismatch, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(points.size(), c.stamps.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, kCanvasOrigin.x + c.stamps[i].x, 1e-3) << i;
        EXPECT_NEAR(points[i].y, kCanvasOrigin.y + c.stamps[i].y, 1e-3) << i;
        EXPECT_NE(points[i], to);
    }
    // paint must draw exactly what linePoints lists. All these points lie on the canvas, so none
    // is skipped.
    EXPECT_EQ(stampsDuring([&] { node->paint(from, to); }), c.stamps.size());
}

// The slanted case is a 3-4-5 triangle: 5 points long at 1 point a step, so each stamp moves by
// (0.6, 0.8).
INSTANTIATE_TEST_SUITE_P(
    Lines, ScribbleLine,
    ::testing::Values(
        LineCase{"ShorterThanAPoint", {10, 10}, {10.5f, 10.5f}, 40, 1, {}},
        LineCase{"AWholeNumberOfSteps", {5, 5}, {25, 5}, 40, 1, {{5, 5}, {15, 5}}},
        LineCase{"AFractionPastTheLastStep", {5, 5}, {25.5f, 5}, 40, 1, {{5, 5}, {15, 5}}},
        LineCase{"OnePointPastTheLastStep", {5, 5}, {26, 5}, 40, 1, {{5, 5}, {15, 5}, {25, 5}}},
        LineCase{"ANarrowBrushStepsOnePoint",
                 {0, 0},
                 {3, 4},
                 3,
                 1,
                 {{0, 0}, {0.6f, 0.8f}, {1.2f, 1.6f}, {1.8f, 2.4f}, {2.4f, 3.2f}}},
        LineCase{"AScaledBrushStepsByItsWidth",
                 {0, 40},
                 {0, 10},
                 10,
                 2,
                 {{0, 40}, {0, 35}, {0, 30}, {0, 25}, {0, 20}, {0, 15}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScribbleTest, StampsOnTheCanvasEdgesAndSkipsPointsPastThem) {
    ScribbleNode* node = addNode();
    // Both edges belong to the canvas: 0 and 64 are stamped, half a point beyond is not. Only the
    // stamp's centre counts, since at (0, 32) half of the 8-point brush already hangs over the
    // side.
    const std::vector<std::pair<Vec2, unsigned>> cases = {
        {{0, 32}, 1}, {{-0.5f, 32}, 0}, {{64, 32}, 1},   {{64.5f, 32}, 0},
        {{32, 0}, 1}, {{32, -0.5f}, 0}, {{32, 64}, 1},   {{32, 64.5f}, 0},
        {{0, 0}, 1},  {{64, 64}, 1},    {{-20, -20}, 0}, {{32, 32}, 1},
    };
    for (const auto& [point, stamps] : cases)
        EXPECT_EQ(stampsDuring([&] { node->paint(kCanvasOrigin + point); }), stamps)
            << point.x << ", " << point.y;
}

// A brush size and a target place, with the brush offset the painting program should be given.
struct OffsetCase {
    const char* name;
    int brushWidth, brushHeight;
    bool movedTarget;  // to (10, 50) instead of the canvas centre
    Vec2 expected;     // for a stamp at (20, 25) on a 40 x 30 target
};

class ScribbleTargetOffset : public ScribbleTest,
                             public ::testing::WithParamInterface<OffsetCase> {};

// The offset is measured from the target's top-left corner, with y pointing down. The centred 40 x
// 30 target has its left at 32 - 20 = 12 and its top at 32 + 15 = 47. An 8 x 8 brush at (20, 25)
// has its left at 16 and its top at 29, so the offset is (4, 18). Moving the target to (10, 50)
// puts its corner at (-10, 65) and gives (26, 36).
TEST_P(ScribbleTargetOffset, IsTheBrushTopLeftCornerInTargetPixelsFromTheTop) {
    const OffsetCase& c = GetParam();
    ScribbleNode* node = addNode(c.brushWidth, c.brushHeight);
    if (c.movedTarget)
        node->useTarget(picture(40, 30), Vec2(10, 50));
    else
        node->useTarget(picture(40, 30));
    EXPECT_EQ(node->getScribble()->getTarget()->getPosition(),
              c.movedTarget ? Vec2(10, 50) : Vec2(32, 32));
    // Painting is what hands the program its values, so they can be read only after a stamp.
    node->paint(kCanvasOrigin + Vec2(20, 25));
    GLProgram* program = node->getScribble()->getProgram();
    EXPECT_EQ(uniformVec2(program, "v_texCoord_target"), c.expected);
    EXPECT_EQ(uniformVec2(program, "v_texSize_target"), Vec2(40, 30));
    EXPECT_EQ(uniformVec2(program, "v_texSize_brush"), Vec2(c.brushWidth, c.brushHeight));
}

// Odd brush sizes keep their half pixel: 5 x 7 gives 5.5 and 18.5, not rounded values.
INSTANTIATE_TEST_SUITE_P(Offsets, ScribbleTargetOffset,
                         ::testing::Values(OffsetCase{"EvenBrushCentred", 8, 8, false, {4, 18}},
                                           OffsetCase{
                                               "OddBrushCentred", 5, 7, false, {5.5f, 18.5f}},
                                           OffsetCase{"EvenBrushMoved", 8, 8, true, {26, 36}},
                                           OffsetCase{"OddBrushMoved", 5, 7, true, {27.5f, 36.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScribbleTest, AKeptTargetIsMadeOncePerPathAndMovedOnlyWhenAsked) {
    ScribbleNode* node = addNode();
    const std::string path = picture(40, 30);
    node->useTarget(path, Vec2(10, 50));
    Sprite* kept = node->getScribble()->getTarget();
    // Another target is used in between, so that going back to the first path has to find the kept
    // sprite again.
    node->useTarget(picture(20, 20));
    node->useTarget(path);
    EXPECT_EQ(node->getScribble()->getTarget(), kept);
    // No position was given the second time, so the sprite stays at (10, 50) and does not return
    // to the centre.
    EXPECT_EQ(kept->getPosition(), Vec2(10, 50));

    LogCapture log;
    // A picture that cannot be loaded leaves the current target in use and is reported in the log.
    node->useTarget(m_folder.path() + "missing.png");
    EXPECT_EQ(node->getScribble()->getTarget(), kept);
    EXPECT_TRUE(log.has({"target", "missing.png"}));
}

// A request for a brush and its result: whether it is accepted, whether the texture is shared with
// the cache, and the size the brush ends with.
struct BrushCase {
    const char* name;
    const char* path;  // "" empty, "picture" a 10 x 6 picture, else a missing file
    float scale;
    bool set;
    bool cached;  // the brush is the texture cache's picture itself
    Size size;    // of the brush afterwards; a 4 x 4 picture stays when nothing is set
};

class ScribbleBrush : public ScribbleTest, public ::testing::WithParamInterface<BrushCase> {};

// A refused request must change nothing: texture, size and blend type all stay as they were, and
// something is logged. An accepted one changes them together.
TEST_P(ScribbleBrush, IsTheLoadedOrAScaledPictureOrUnchanged) {
    const BrushCase& c = GetParam();
    ScribbleNode* node = addNode(4, 4);
    Sprite* brush = node->getScribble()->getBrush();
    Texture2D* before = brush->getTexture();
    // A type that differs both from the one addNode sets and from the one requested below, so that
    // a kept type and a changed type can be told apart.
    node->useBrush(Scribble::kBrushMask);
    std::string path = c.path;
    if (path == "picture")
        path = picture(10, 6);
    else if (!path.empty())
        path = m_folder.path() + path;

    LogCapture log;
    EXPECT_EQ(node->useBrush(path, Scribble::kBrushClear, c.scale), c.set);
    EXPECT_EQ(brush->getContentSize(), c.size);
    if (!c.set) {
        EXPECT_EQ(brush->getTexture(), before);
        EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::kBrushMask);
        EXPECT_FALSE(log.lines().empty());
        return;
    }
    EXPECT_EQ(node->getScribble()->getBrushType(), Scribble::kBrushClear);
    EXPECT_EQ(brush->getBlendFunc(), (BlendFunc{GL_ZERO, GL_ZERO}));
    // Compares texture pointers. A brush at scale one is the cached picture itself, while a scaled
    // one has a texture of its own and leaves the cached picture as it was.
    EXPECT_EQ(brush->getTexture() == TextureCache::getInstance()->addImage(path), c.cached);
}

INSTANTIATE_TEST_SUITE_P(
    Brushes, ScribbleBrush,
    ::testing::Values(BrushCase{"EmptyPath", "", 1, false, false, {4, 4}},
                      BrushCase{"MissingPicture", "missing.png", 1, false, false, {4, 4}},
                      BrushCase{"AtScaleOne", "picture", 1, true, true, {10, 6}},
                      BrushCase{"AlmostScaleOne", "picture", 1.0005f, true, true, {10, 6}},
                      BrushCase{"AtScaleTwo", "picture", 2, true, false, {20, 12}},
                      BrushCase{"AtAScaleTruncated", "picture", 1.55f, true, false, {15, 9}},
                      BrushCase{"AtScaleZero", "picture", 0, false, false, {4, 4}},
                      BrushCase{"UnderOnePixel", "picture", 0.1f, false, false, {4, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The anti-aliasing switch is read only when a brush type is set. Flipping it leaves the current
// blending alone until the next useBrush, so code that changes the switch has to set the type
// again afterwards.
TEST_F(ScribbleTest, TypeZeroBlendsOverOnlyWhenAntiAliasingWasOnAsTheTypeWasSet) {
    ScribbleNode* node = addNode();
    Sprite* brush = node->getScribble()->getBrush();
    // The first overwrites the canvas with the brush. The second adds the brush to what its alpha
    // leaves of the canvas, which suits colours already multiplied by alpha.
    const BlendFunc replace{GL_ONE, GL_ZERO}, over{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    node->useBrush(Scribble::kBrushPaint);
    EXPECT_EQ(brush->getBlendFunc(), replace);
    node->setAntiAliasingBrush(true);
    // The switch is on, but the type has not been set again, so the blending is still the old one.
    EXPECT_EQ(brush->getBlendFunc(), replace);
    node->useBrush(Scribble::kBrushPaint);
    EXPECT_EQ(brush->getBlendFunc(), over);
    node->setAntiAliasingBrush(false);
    node->useBrush(Scribble::kBrushPaint);
    EXPECT_EQ(brush->getBlendFunc(), replace);
    const std::vector<std::pair<Scribble::BrushType, BlendFunc>> others = {
        {Scribble::kBrushOver, over},
        {Scribble::kBrushAlphaOver, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
        {Scribble::kBrushMask, {GL_ZERO, GL_SRC_ALPHA}},
        {Scribble::kBrushClear, {GL_ZERO, GL_ZERO}}};
    for (const auto& [type, blend] : others) {
        node->useBrush(type);
        EXPECT_EQ(brush->getBlendFunc(), blend) << int(type);
    }
}

TEST_F(ScribbleTest, WithoutABrushPictureOrATargetNothingIsStampedAndThatIsToldOnce) {
    LogCapture log;
    // Made directly and not with addNode, which would already give it a brush and a target.
    ScribbleNode* node = ScribbleNode::create(Size(64, 64));
    m_scene->addChild(node);
    // The first paint has neither brush picture nor target and the second lacks only the target.
    // Both must be refused without a draw call.
    EXPECT_EQ(stampsDuring([&] {
                  node->paint(node->convertToWorldSpace(Vec2(10, 10)));
                  node->useBrush(picture(8, 8), Scribble::kBrushOver);
                  node->paint(node->convertToWorldSpace(Vec2(10, 10)));
              }),
              0u);
    size_t told = 0;
    // Adds 1 for each line that holds the message. Two refused paints must leave a total of one.
    for (const std::string& line : log.lines())
        told += line.find("painting needs a brush picture and a target") != std::string::npos;
    EXPECT_EQ(told, 1u);
    // The brush set earlier is still there, so adding the target is enough to make the next paint
    // work.
    node->useTarget(picture(64, 64));
    EXPECT_EQ(stampsDuring([&] { node->paint(node->convertToWorldSpace(Vec2(10, 10))); }), 1u);
}

// --- Touches ---------------------------------------------------------------------------------

struct TouchCase {
    const char* name;
    // The first switch decides whether the node takes touches at all. The other three each cover
    // one phase, and turning one off removes both the stamps and the callback of that phase,
    // though the touch stays claimed.
    bool touchEnabled, paintOnBegan, paintOnMoved, paintOnEnded;
    bool offStage;
    Vec2 down, moveTo;  // canvas space
    bool cancel;        // instead of lifting at moveTo
    // Whether the node keeps the touch from listeners behind it. A touch that starts outside the
    // canvas is claimed too; it reports its phases but makes no stamps.
    bool claimed;
    // With everything on, 1 for the press, 10 for the move and 1 for the lift make 12. A cancelled
    // touch has no stamp for the lift, which leaves 11.
    unsigned stamps;
    // The numbers the callback receives, in order: 1 for the press, 2 for a move, 4 for the lift.
    // A cancel reports nothing.
    std::vector<int> phases;
};

class ScribbleTouch : public ScribbleTest, public ::testing::WithParamInterface<TouchCase> {};

// Sends one press, one move and one lift or cancel through the real input path, then compares
// stamps, callback phases and whether the touch was claimed.
TEST_P(ScribbleTouch, FollowsItsSwitches) {
    const TouchCase& c = GetParam();
    auto* node = addNode<ScribbleWithCallBack>();
    node->m_bTouchEnabled = c.touchEnabled;
    node->m_bPaintOnBegan = c.paintOnBegan;
    node->m_bPaintOnMoved = c.paintOnMoved;
    node->m_bPaintOnEnded = c.paintOnEnded;
    std::vector<int> phases;
    node->m_callback = [&phases](Touch*, int phase) { phases.push_back(phase); };
    if (c.offStage) {
        // Removal from the scene would drop the last reference and destroy the node. The extra
        // retain keeps it alive off stage, and autorelease hands that reference to the pool that
        // TearDown clears.
        node->retain();
        node->removeFromParent();
        node->autorelease();
    }
    // Whatever the node lets through reaches this listener after it.
    bool fellThrough = false;
    auto* after = EventListenerTouchOneByOne::create();
    // The assignment yields true, so this listener records the touch and claims it in one step.
    after->onTouchBegan = [&fellThrough](Touch*, Event*) { return fellThrough = true; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(after, 2);

    // No frame runs between the touches, so every draw call counted here is a stamp.
    unsigned stamps = stampsDuring([&] {
        input::touchBegan(kCanvasOrigin + c.down);
        input::touchMoved(kCanvasOrigin + c.moveTo);
        if (c.cancel)
            input::touchCancelled(kCanvasOrigin + c.moveTo);
        else
            input::touchEnded(kCanvasOrigin + c.moveTo);
    });
    EXPECT_EQ(!fellThrough, c.claimed);
    EXPECT_EQ(stamps, c.stamps);
    EXPECT_EQ(phases, c.phases);
}

// An 8-point brush steps 2 points: the 20-point move from (10, 10) to (30, 10) makes 10 stamps.
INSTANTIATE_TEST_SUITE_P(
    Switches, ScribbleTouch,
    ::testing::Values(
        TouchCase{
            "TouchOff", false, true, true, true, false, {10, 10}, {30, 10}, false, false, 0, {}},
        TouchCase{
            "AllOn", true, true, true, true, false, {10, 10}, {30, 10}, false, true, 12, {1, 2, 4}},
        TouchCase{"PaintOnBeganOff",
                  true,
                  false,
                  true,
                  true,
                  false,
                  {10, 10},
                  {30, 10},
                  false,
                  true,
                  11,
                  {2, 4}},
        TouchCase{"PaintOnMovedOff",
                  true,
                  true,
                  false,
                  true,
                  false,
                  {10, 10},
                  {30, 10},
                  false,
                  true,
                  2,
                  {1, 4}},
        TouchCase{"PaintOnEndedOff",
                  true,
                  true,
                  true,
                  false,
                  false,
                  {10, 10},
                  {30, 10},
                  false,
                  true,
                  11,
                  {1, 2}},
        TouchCase{"StartingOutsideTheCanvas",
                  true,
                  true,
                  true,
                  true,
                  false,
                  {-30, 10},
                  {-10, 10},
                  false,
                  true,
                  0,
                  {1, 2, 4}},
        TouchCase{
            "Cancelled", true, true, true, true, false, {10, 10}, {30, 10}, true, true, 11, {1, 2}},
        TouchCase{
            "OffStage", true, true, true, true, true, {10, 10}, {30, 10}, false, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Destroying the node has to take its touch listener along. A listener left behind would call into
// a dead node or swallow touches meant for others.
TEST_F(ScribbleTest, TheTouchListenerGoesWithTheNode) {
    auto* node = addNode<ScribbleWithCallBack>();
    node->m_bTouchEnabled = true;
    bool called = false;
    node->m_callback = [&called](Touch*, int) { called = true; };
    bool fellThrough = false;
    auto* after = EventListenerTouchOneByOne::create();
    after->onTouchBegan = [&fellThrough](Touch*, Event*) { return fellThrough = true; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(after, 2);

    // The scene's reference goes here, and clearing the pool drops any that creation left there.
    // Both are needed before the node is destroyed.
    node->removeFromParent();
    AutoreleasePool::getInstance()->clear();  // the node is gone now
    input::touchBegan(kCanvasOrigin + Vec2(10, 10));
    input::touchEnded(kCanvasOrigin + Vec2(10, 10));
    // The touch lands where the canvas used to be, so reaching the later listener shows that
    // nothing claims it any more.
    EXPECT_TRUE(fellThrough);
    EXPECT_FALSE(called);
}
