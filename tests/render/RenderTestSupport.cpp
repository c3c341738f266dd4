/*
 * Gives the render tests one headless GL context with its renderer, builders for test pictures,
 * pixel readers and a comparison with stored references. The environment is registered while
 * globals are initialised, but the context exists only between SetUp() and TearDown(), so
 * renderer() and makeTexture() are for use while tests run. Pictures go from a per-pixel function
 * through makeImage() to makeTexture(), and finished frames come back through renderToScreen().
 * matchesReference() either rewrites the reference or leaves compareWithReference() to count
 * differing pixels and save the evidence of a mismatch.
 */
#include "RenderTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/HeadlessGLContext.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "tests/support/PixelPicture.h"

using namespace engine;

namespace render_test {

namespace {

// One GL context and renderer for the whole test process.
class RenderEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        context = std::make_unique<HeadlessGLContext>();
        // A failed init ends the setup here, before a renderer is built without a context.
        ASSERT_TRUE(context->init(FRAME_WIDTH, FRAME_HEIGHT));
        glRenderer = std::make_unique<GLRenderer>();
        glRenderer->setScreen(context->getScreen());
        Director* director = Director::getInstance();
        director->setFrameSize(Size(FRAME_WIDTH, FRAME_HEIGHT));
        director->setDesignResolutionSize(FRAME_WIDTH, FRAME_HEIGHT, ResolutionPolicy::ShowAll);
        director->setRenderer(glRenderer.get());
    }
    // Takes down in reverse: scenes, cached textures and pooled objects may own GL objects, so
    // they go while renderer and context still exist.
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setRenderer(nullptr);
        TextureCache::getInstance()->removeAllTextures();
        AutoreleasePool::getInstance()->clear();
        glRenderer.reset();
        context.reset();
    }

    std::unique_ptr<HeadlessGLContext> context;
    std::unique_ptr<GLRenderer> glRenderer;
};

// GoogleTest owns and deletes the environment; this pointer only gives renderer() a way to it.
RenderEnvironment* const environment =
    static_cast<RenderEnvironment*>(::testing::AddGlobalTestEnvironment(new RenderEnvironment()));

// The largest difference of one channel, not a sum: (10, 20, 30, 40) and (12, 20, 25, 40) differ
// by 5. The bytes are promoted to int, so the subtraction can go below zero.
int channelDifference(const Color4B& a, const Color4B& b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

std::string describe(const Color4B& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ", " + std::to_string(c.a) + ")";
}

}  // namespace

GLRenderer* renderer() {
    return environment->glRenderer.get();
}

std::string outputDir() {
    std::filesystem::create_directories(RENDER_OUTPUT_DIR);
    return RENDER_OUTPUT_DIR;
}

// The image belongs to the autorelease pool, so a caller that needs it past the next draining has
// to retain it.
Image* makeImage(int width, int height, const PixelFunction& pixel) {
    Image* image = test_support::newPixelImage(width, height, pixel);
    image->autorelease();
    return image;
}

Texture2D* makeTexture(int width, int height, const PixelFunction& pixel) {
    return Texture2D::createWithImage(makeImage(width, height, pixel));
}

Color4B quarters(int x, int y, int width, int height) {
    bool left = x < width / 2, top = y < height / 2;
    if (top)
        return left ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
    return left ? Color4B(0, 0, 255, 255) : Color4B(255, 255, 255, 255);
}

Color4B disc(int x, int y, int size, float soft) {
    float radius = size / 2.0f;
    // Measured from the pixel's centre. With size 10 and soft 2, pixel (0, 5) is 4.53 from the
    // middle, so alpha is (5 - 4.53) / 2 = 0.24, stored as 60. soft is a divisor and must be above
    // 0.
    float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
    float alpha = std::clamp((radius - distance) / soft, 0.0f, 1.0f);
    return Color4B(255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255.0f)));
}

Image* renderToScreen(Node* root) {
    renderer()->renderFrame(root);
    Image* image = renderer()->readScreen();
    image->autorelease();
    return image;
}

Color4B pixelAt(const Image& image, int x, int y) {
    // Rows are packed, 4 bytes a pixel, top row first; x and y are not checked, so they must lie
    // inside the image.
    const uint8_t* p = image.getData() + (size_t(y) * size_t(image.getWidth()) + size_t(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

::testing::AssertionResult pixelNear(const Image& image, int x, int y, Color4B expected,
                                     int tolerance) {
    Color4B actual = pixelAt(image, x, y);
    if (channelDifference(actual, expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                         << describe(actual) << ", expected " << describe(expected);
}

size_t countDifferingPixels(const Image& a, const Image& b, int tolerance, Image* difference) {
    // Pictures of different sizes count as wholly different. difference is left untouched, so a
    // caller finds it still empty and has nothing to save.
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return size_t(std::max(a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight()));
    size_t differing = 0;
    std::vector<uint8_t> diff(a.getDataLen());
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x) {
            int d = channelDifference(pixelAt(a, x, y), pixelAt(b, x, y));
            bool differs = d > tolerance;
            differing += differs;
            uint8_t* p = &diff[(size_t(y) * size_t(a.getWidth()) + size_t(x)) * 4];
            // Mismatches in red over a dim copy of the actual picture.
            Color4B base = pixelAt(a, x, y);
            p[0] = differs ? 255 : base.r / 4;
            p[1] = differs ? 0 : base.g / 4;
            p[2] = differs ? 0 : base.b / 4;
            p[3] = 255;
        }
    }
    if (difference)
        difference->initWithRawData(std::move(diff), a.getWidth(), a.getHeight());
    return differing;
}

::testing::AssertionResult matchesReference(const Image& image, const std::string& name,
                                            int tolerance) {
    std::string referencePath = std::string(RENDER_REFERENCE_DIR) + "/" + name + ".png";
    // Only the value 1 rewrites the reference, and the test then passes without comparing.
    const char* update = std::getenv("RENDER_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        image.savePng(referencePath, true);
        return ::testing::AssertionSuccess() << "reference written";
    }
    return compareWithReference(image, name, tolerance);
}

::testing::AssertionResult compareWithReference(const Image& image, const std::string& name,
                                                int tolerance) {
    std::string referencePath = std::string(RENDER_REFERENCE_DIR) + "/" + name + ".png";
    Image reference;
    if (!reference.initWithImageFile(referencePath))
        return ::testing::AssertionFailure() << "no reference " << referencePath;
    Image difference;
    size_t differing = countDifferingPixels(image, reference, tolerance, &difference);
    if (differing == 0)
        return ::testing::AssertionSuccess();
    std::string actualPath = outputDir() + "/" + name + ".actual.png";
    std::string differencePath = outputDir() + "/" + name + ".diff.png";
    image.savePng(actualPath, true);
    if (!difference.isEmpty())
        difference.savePng(differencePath, true);
    return ::testing::AssertionFailure() << differing << " pixels differ from " << referencePath
                                         << "; see " << actualPath << " and " << differencePath;
}

}  // namespace render_test
