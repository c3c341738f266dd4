/*
 * Renders text labels off-screen and judges them by counting the pixels that came out. The fixture
 * sets up a GL context, then the director's frame, then the renderer, and each test hands its
 * label to countPixels with a predicate on red, green and blue. The black background lets a
 * non-zero channel stand for ink.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Draws labels into a 160 x 240 off-screen frame on a black background.
class LabelDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_context.init(160, 240));
        Director* director = Director::getInstance();
        director->setFrameSize(Size(160, 240));
        // Frame and design size match, so one design unit is one pixel and the label's position
        // (80, 120) is the middle of the frame.
        director->setDesignResolutionSize(160, 240, ResolutionPolicy::ExactFit);
        m_renderer = std::make_unique<GLRenderer>();
        m_renderer->setScreen(m_context.getScreen());
        m_renderer->setClearColor(Color4F(0, 0, 0, 1));
    }
    void TearDown() override {
        // Label textures are GL objects: they go while the context is still current.
        AutoreleasePool::getInstance()->clear();
        m_renderer.reset();
        Director::getInstance()->reset();
    }
    // Pixels of the frame whose channels pass `test`.
    template <typename Test>
    int countPixels(Label* label, Test test) {
        // Each call builds a new scene and detaches the label at the end, so a test can change the
        // same label and count again.
        Scene* scene = Scene::create();
        label->setPosition(80, 120);
        scene->addChild(label);
        m_renderer->renderFrame(scene);
        // Nothing drains the autorelease pool here, so the label outlives its removal.
        scene->removeChild(label, false);
        Image* shot = m_renderer->readScreen();
        int count = 0;
        // Four bytes per pixel; the fourth is skipped, so the predicate sees colour only.
        for (size_t i = 0; i < shot->getDataLen(); i += 4)
            count += test(shot->getData()[i], shot->getData()[i + 1], shot->getData()[i + 2]);
        shot->release();
        return count;
    }

    // Declared before the renderer, so it is destroyed after it.
    HeadlessGLContext m_context;
    std::unique_ptr<GLRenderer> m_renderer;
};

bool lit(uint8_t r, uint8_t g, uint8_t b) {
    // The sum is an int, so 200 + 100 gives 300 and can't wrap to 0.
    return r + g + b > 0;
}

TEST_F(LabelDrawTest, ChineseTextDrawsGlyphPixels) {
    Label* label = Label::createWithSystemFont("加载中", "Verdana", 40);
    int pixels = countPixels(label, lit);
    EXPECT_GT(pixels, 500);
    // Ink stays within the label's box.
    EXPECT_LT(pixels, label->getContentSize().width * label->getContentSize().height);
    ASSERT_NE(label->getTexture(), nullptr);
}

TEST_F(LabelDrawTest, TextColourAndNodeTintBothColourTheInk) {
    Label* label = Label::createWithSystemFont("Hello", "Arial", 40);
    label->setTextColor(Color4B(0, 0, 255, 255));
    EXPECT_EQ(countPixels(label, [](uint8_t r, uint8_t g, uint8_t) { return r + g > 0; }), 0);
    EXPECT_GT(countPixels(label, [](uint8_t, uint8_t, uint8_t b) { return b > 200; }), 50);

    // White text first, so the red below can come only from the node's tint.
    label->setTextColor(Color4B::WHITE);
    label->setColor(Color3B::RED);
    EXPECT_EQ(countPixels(label, [](uint8_t, uint8_t g, uint8_t b) { return g + b > 0; }), 0);
    EXPECT_GT(countPixels(label, [](uint8_t r, uint8_t, uint8_t) { return r > 200; }), 50);
}

TEST_F(LabelDrawTest, EmptyLabelDrawsNothing) {
    Label* label = Label::createWithSystemFont("", "Verdana", 40);
    EXPECT_EQ(countPixels(label, lit), 0);
    EXPECT_EQ(label->getTexture(), nullptr);
    // A black frame could also hide a black or transparent draw; the count rules that out.
    EXPECT_EQ(m_renderer->getDrawCallCount(), 0u);
}

}  // namespace
