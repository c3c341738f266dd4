/*
 * Checks that the surface attributes are static state with a known default, and that constructing
 * an Application makes it the current instance until it is destroyed. The attributes outlive any
 * one app, so a test that changes them has to put the default back.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"

using engine::Application;
using engine::GLContextAttrs;

namespace {

class TestApp : public Application {
  public:
    void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 16, 0, 4}); }
    bool applicationDidFinishLaunching() override { return true; }
};

bool sameAttrs(const GLContextAttrs& a, const GLContextAttrs& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha &&
           a.depth == b.depth && a.stencil == b.stencil &&
           a.multisamplingCount == b.multisamplingCount;
}

TEST(Application, DefaultSurfaceHasDepthAndStencil) {
    EXPECT_TRUE(sameAttrs(Application::getGLContextAttrs(), {8, 8, 8, 8, 24, 8, 0}));
}

TEST(Application, InstanceIsTheConstructedDelegate) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        Application::getInstance()->initGLContextAttrs();
        EXPECT_TRUE(sameAttrs(Application::getGLContextAttrs(), {8, 8, 8, 8, 16, 0, 4}));
        engine::Device::setLanguageCode("zh");
        EXPECT_EQ(app.getCurrentLanguage(), engine::LanguageType::CHINESE);
        EXPECT_EQ(app.getCurrentLanguageCode(), "zh");
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
    // Destroying the app does not undo its attributes. Without this line the default-surface test
    // would read 16, 0 and 4 if it ran after this one, as it can when tests are shuffled or
    // repeated.
    Application::setGLContextAttrs({8, 8, 8, 8, 24, 8, 0});
}

}  // namespace
