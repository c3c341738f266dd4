#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../platform/TestSupport.h"
#include "AdapterScreen.h"
#include "common/EatSprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Input.h"
#include "engine/events/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/PixelPicture.h"
#include "tests/support/ScreenTestConditions.h"
#include "tests/support/SharedGLContext.h"

namespace eating_test {

using engine::Color4B;
using test_support::LogCapture;
using test_support::PixelFunction;

constexpr int kFoodSize = 200;
constexpr int kBiteSize = 40;
const engine::Vec2 kFoodCentre(320, 480);

// A picture in memory (x right, y down from the top-left).
inline engine::Texture2D* texture(int width, int height, const PixelFunction& pixel) {
    engine::Image* image = test_support::newPixelImage(width, height, pixel);
    engine::Texture2D* made = engine::Texture2D::createWithImage(image);
    image->release();
    return made;
}

inline engine::Sprite* picture(const PixelFunction& pixel, int size = kFoodSize) {
    return engine::Sprite::createWithTexture(texture(size, size, pixel));
}

inline Color4B white(int, int) {
    return Color4B(255, 255, 255, 255);
}

// The food of the fixture: two colours, a pure-black patch and a nearly clear patch, 20 x 20
// each, which never count.
inline Color4B twoColourFood(int x, int y) {
    if (x >= 20 && x < 40 && y >= 20 && y < 40)
        return Color4B(0, 0, 0, 255);
    if (x >= 160 && x < 180 && y >= 160 && y < 180)
        return Color4B(255, 255, 255, 10);
    return x < kFoodSize / 2 ? Color4B(240, 180, 90, 255) : Color4B(200, 120, 60, 255);
}
constexpr size_t kTwoColourFoodPixels = kFoodSize * kFoodSize - 2 * 20 * 20;

// Collects the trace, each event with its fields ("eaten nodes=1 whole=39200").
class TraceLines {
  public:
    explicit TraceLines(const std::function<int()>& clock) {
        engine::setTraceSink(
            [this, clock](const std::string& event, const engine::TraceFields& fields) {
                std::string line = event;
                for (const auto& [name, value] : fields)
                    line += " " + name + "=" + value;
                m_lines.push_back({clock(), line, fields});
            });
    }
    ~TraceLines() { engine::setTraceSink(nullptr); }
    struct Line {
        int frame;
        std::string text;
        engine::TraceFields fields;
    };
    std::vector<Line> of(const std::string& event) const {
        std::vector<Line> found;
        for (const Line& line : m_lines) {
            if (line.text.rfind(event + " ", 0) == 0 || line.text == event)
                found.push_back(line);
        }
        return found;
    }
    bool has(const std::string& text) const {
        for (const Line& line : m_lines) {
            if (line.text == text)
                return true;
        }
        return false;
    }

  private:
    std::vector<Line> m_lines;
};

inline std::string field(const TraceLines::Line& line, const std::string& name) {
    for (const auto& [key, value] : line.fields) {
        if (key == name)
            return value;
    }
    return "";
}

// Public, for the tables' steps. A GL context for drawing and reading back, a pack with the bite
// picture (a 40 x 40 opaque disc) and the game's crumb burst, silent audio, the design frame,
// frames at 1/60 s.
class EatingTest : public test_support::GLScreenTest {
  public:
    void SetUp() override {
        writeBitePicture();
        const std::string sources = std::string(PELMORA_TEST_DATA) + "/../../assets/";
        m_pack.write("kelvra/biting.plist",
                     platform_test::readFile(sources + "particles/biting.plist"));
        startOn(m_pack.path());
        if (HasFatalFailure())
            return;
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene);
        frame();
    }
    void TearDown() override { GLScreenTest::TearDown(); }

    using GLScreenTest::director;
    void frame() {
        director()->mainLoop(1.0f / 60.0f, false);
        ++m_frames;
    }
    void seconds(float duration) {
        for (int i = 0; i < int(duration * 60.0f + 0.5f); ++i)
            frame();
    }
    int frames() const { return m_frames; }
    std::function<int()> clock() const {
        return [this] { return m_frames; };
    }

    // An eating node on stage with its food (and inside picture) centred at kFoodCentre.
    EatSprite* placedEater(engine::Sprite* food, engine::Sprite* inside = nullptr) {
        EatSprite* eater = EatSprite::create();
        eater->setPosition(kFoodCentre);
        eater->addSprite(food);
        eater->addDownSprite(inside);
        m_scene->addChild(eater);
        frame();
        return eater;
    }
    // A finger down at `press` and up at `release`, a frame apart.
    void tap(const engine::Vec2& press, const engine::Vec2& release) {
        engine::input::touchBegan(press);
        frame();
        engine::input::touchEnded(release);
        frame();
    }
    void tap(const engine::Vec2& at) { tap(at, at); }

    // `node` drawn alone with its own placement into a target of the visible size, read back
    // whole (caller releases).
    static engine::Image* drawnAlone(engine::Node* node) {
        engine::Size visible = director()->getVisibleSize();
        engine::RenderTexture* target =
            engine::RenderTexture::create(visible.width, visible.height);
        target->beginWithClear(0, 0, 0, 0);
        target->drawNode(node);
        target->end();
        return target->newImage();
    }
    // The visible pixels of `node` drawn so, counted over the whole target.
    static size_t fullCount(engine::Node* node) {
        engine::Image* image = drawnAlone(node);
        size_t count = engine::countVisiblePixels(*image);
        image->release();
        return count;
    }
    // A pixel of such a picture at a point in design units (y up).
    static Color4B pixelAt(const engine::Image& image, const engine::Vec2& point) {
        int x = int(std::floor(point.x)), y = image.getHeight() - 1 - int(std::floor(point.y));
        const uint8_t* p = image.getData() + (size_t(y) * image.getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    }

    engine::Scene* m_scene = nullptr;

  private:
    void writeBitePicture() {
        const float radius = kBiteSize / 2.0f;
        std::vector<uint8_t> rgba(size_t(kBiteSize) * kBiteSize * 4, 255);
        for (int y = 0; y < kBiteSize; ++y) {
            for (int x = 0; x < kBiteSize; ++x) {
                bool inside = std::hypot(x + 0.5f - radius, y + 0.5f - radius) <= radius;
                rgba[(size_t(y) * kBiteSize + x) * 4 + 3] = inside ? 255 : 0;
            }
        }
        engine::Image disc;
        disc.initWithRawData(std::move(rgba), kBiteSize, kBiteSize);
        m_pack.write("kelvra/eat.png", "");
        disc.savePng(m_pack.path() + "kelvra/eat.png", true);
    }

    platform_test::TempFolder m_pack;
    int m_frames = 0;
};

}  // namespace eating_test
