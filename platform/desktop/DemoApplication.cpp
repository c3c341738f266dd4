// The engine demo (`--demo`): screens of engine test content that scripts and traces can
// play against. Tapping "button" shows "badge", pulses the button and plays an effect;
// "next" pushes a second screen that shows the drawing features at once (Chinese text,
// nested and inverted stencil clips, a field of rotated and scaled sprites); the back key
// pops it again, or quits from the first one.
#include <cmath>
#include <functional>
#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "platform/desktop/CreateApplication.h"

namespace {

using engine::Color4B;
using engine::Vec2;

// Every position and size in the two layers is in these design units, because
// applicationDidFinishLaunching() sets them as the design resolution.
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 960;
// One half of the pulse: growing and settling each take this long, so the whole runs 0.24 s.
constexpr float kPulseSeconds = 0.12f;
constexpr int kPulseTag = 1;

// A soft-edged white disc, tinted by the sprite colour: no asset needed.
engine::Texture2D* discTexture(int diameter) {
    // Widening to size_t before multiplying keeps the byte count out of int arithmetic. The
    // diameter must be positive.
    std::vector<uint8_t> rgba(size_t(diameter) * diameter * 4);
    float radius = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // Distances are taken from pixel centres, hence the half. Coverage falls from 1 to 0
            // over the last pixel of the radius: with diameter 48, a centre 23.4 from the middle
            // gets 0.6 and so alpha 153, while one 24 or more away gets 0.
            float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            float coverage = std::clamp(radius - distance, 0.0f, 1.0f);
            uint8_t* pixel = &rgba[(size_t(y) * diameter + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    // The image only carries the pixels to the texture. It is made with new, so this function
    // gives up its own reference once the texture exists.
    engine::Image* image = new engine::Image();
    image->initWithRawData(std::move(rgba), diameter, diameter);
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    image->release();
    return texture;
}

// Each call computes and uploads a texture of its own, even for a diameter used before, so many or
// large discs cost memory and start-up time.
engine::Sprite* disc(int diameter, const engine::Color3B& color, Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(discTexture(diameter));
    sprite->setColor(color);
    sprite->setPosition(position);
    return sprite;
}

engine::LayerColor* box(const Color4B& color, float x, float y, float width, float height) {
    engine::LayerColor* layer = engine::LayerColor::create(color, width, height);
    layer->setPosition(x, y);
    return layer;
}

// Calls `onTap` when a touch starts and ends inside the node's box.
void makeTappable(engine::Node* node, std::function<void()> onTap) {
    // A bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space, not the node's. The parent is looked up at each touch, so the node must be attached
    // by then. The lambda keeps a bare pointer, so the listener must not fire after the node is
    // gone.
    auto inside = [node](engine::Touch* touch) {
        Vec2 local = node->getParent()->convertToNodeSpace(touch->getLocation());
        return node->isVisibleInTree() && node->getBoundingBox().containsPoint(local);
    };
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The result decides whether this listener takes the touch, so a press outside the node, or on
    // a hidden one, can still reach others.
    listener->onTouchBegan = [inside](engine::Touch* touch, engine::Event*) {
        return inside(touch);
    };
    listener->onTouchEnded = [inside, onTap](engine::Touch* touch, engine::Event*) {
        // Tested again because the finger may have slid off, or the node may have been hidden,
        // since the touch began.
        if (inside(touch))
            onTap();
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

void onBackKey(engine::Node* node, std::function<void()> action) {
    auto* listener = engine::EventListenerKeyboard::create();
    // Acts on release only, so the press and release pair that GameInput::backKey() sends runs the
    // action once.
    listener->onKeyReleased = [action](engine::KeyCode code, engine::Event*) {
        if (engine::isBackKey(code))
            action();
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
}

// The button grows a little and settles back.
void pulse(engine::Node* node) {
    // A second tap within 0.24 s would otherwise leave two sequences driving the same scale. The
    // targets are absolute, so a pulse cut short at, say, 1.06 still goes on to 1.1 and ends at
    // 1.0.
    node->stopActionByTag(kPulseTag);
    engine::Action* grow = engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, 1.1f),
                                                    engine::ScaleTo::create(kPulseSeconds, 1.0f));
    grow->setTag(kPulseTag);
    node->runAction(grow);
}

// Stripes of colour, the content the clipping nodes cut.
engine::Node* stripes(float width, float height) {
    engine::Node* node = engine::Node::create();
    const Color4B colours[] = {{230, 60, 80, 255}, {250, 200, 40, 255}, {60, 180, 120, 255}};
    // The last stripe may stick out past the width: for 640, i runs from 0 to 26, which makes 27
    // stripes ending at 648. The clip hides the excess.
    for (int i = 0; i * 24 < width; ++i)
        node->addChild(box(colours[i % 3], i * 24.0f, 0, 24, height));
    return node;
}

// A disc-shaped window on the stripes, with an inverted (hole) clip nested inside it.
engine::Node* clippedStripes(Vec2 centre) {
    // The stencil is a square sprite whose round shape exists only in its alpha, so the threshold
    // is what makes the window a disc. The stripes cover the whole design area and need no placing
    // relative to the centre.
    auto* outer = engine::ClippingNode::create(disc(220, engine::Color3B::WHITE, centre));
    outer->setAlphaThreshold(0.05f);
    outer->addChild(stripes(kDesignWidth, kDesignHeight));
    auto* hole = engine::ClippingNode::create(disc(90, engine::Color3B::WHITE, centre));
    hole->setAlphaThreshold(0.05f);
    // Inverted, the clip lets the translucent dark box through everywhere but the inner disc.
    // Inside the outer window that leaves a darkened ring between radii 45 and 110, with plain
    // stripes in the middle.
    hole->setInverted(true);
    hole->addChild(box(Color4B(30, 30, 60, 160), 0, 0, kDesignWidth, kDesignHeight));
    outer->addChild(hole);
    return outer;
}

// Overlapping discs, squashed and turned; a fixed generator keeps every run the same.
engine::Node* spriteField(int count) {
    engine::Node* field = engine::Node::create();
    unsigned state = 12345;
    auto next = [&state](int range) {
        // Unsigned arithmetic wraps modulo 2^32, which this generator relies on. The high half is
        // used because the low bits of such a generator repeat quickly. Results run from 0 to
        // range - 1: the first state shifts down to 54236, so next(175) gives 161.
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(range));
    };
    for (int i = 0; i < count; ++i) {
        // The ranges keep each channel between 80 and 254, so the casts to uint8_t lose nothing;
        // the opacity below stays within 150 to 254 likewise. All draws share one state, so adding
        // or removing one changes every sprite after it.
        engine::Color3B colour(uint8_t(80 + next(175)), uint8_t(80 + next(175)),
                               uint8_t(80 + next(175)));
        engine::Sprite* sprite = disc(48, colour, Vec2(float(next(640)), float(40 + next(360))));
        sprite->setScale(0.6f + next(100) / 100.0f, 0.3f + next(60) / 100.0f);
        sprite->setRotation(float(next(360)));
        sprite->setOpacity(uint8_t(150 + next(105)));
        field->addChild(sprite);
    }
    return field;
}

// The screen pushed by "next". Children are added from back to front, so the full-size background
// must come first or it would cover the rest.
class SecondLayer : public engine::Layer {
  public:
    bool init() override {
        if (!Layer::init())
            return false;
        addChild(box(Color4B(40, 90, 160, 255), 0, 0, kDesignWidth, kDesignHeight));
        addChild(spriteField(150));
        addChild(clippedStripes(Vec2(180, 620)));
        engine::Sprite* star = disc(160, engine::Color3B(255, 220, 60), Vec2(470, 600));
        star->setName("star");
        addChild(star);
        engine::Label* title = engine::Label::createWithSystemFont("加载中 Loading", "Verdana", 40);
        title->setPosition(320, 880);
        addChild(title);
        // Popping returns to the first screen, which stayed on the director's stack underneath.
        onBackKey(this, [] { engine::Director::getInstance()->popScene(); });
        return true;
    }
};

// The first screen. Its tappable nodes are added to the layer before makeTappable() gets them, as
// the hit test goes through their parent.
class DemoLayer : public engine::Layer {
  public:
    bool init() override {
        if (!Layer::init())
            return false;
        addChild(box(Color4B(255, 244, 214, 255), 0, 0, kDesignWidth, kDesignHeight));
        addChild(box(Color4B(120, 200, 120, 255), 0, 0, kDesignWidth, 160));
        addChild(disc(120, engine::Color3B(240, 120, 150), Vec2(120, 820)));
        addChild(disc(90, engine::Color3B(120, 170, 240), Vec2(520, 800)));

        engine::LayerColor* button = box(Color4B(250, 150, 40, 255), 220, 420, 200, 120);
        button->setName("button");
        addChild(button);
        engine::Sprite* badge = disc(80, engine::Color3B(230, 50, 60), Vec2(420, 560));
        badge->setName("badge");
        // Hidden at first, so the first tap shows it; the handler toggles, so the next tap hides
        // it again.
        badge->setVisible(false);
        addChild(badge);
        makeTappable(button, [button, badge] {
            badge->setVisible(!badge->isVisible());
            pulse(button);
            engine::AudioEngine::getInstance()->playEffect("sound/tap.mp3");
        });

        engine::LayerColor* next = box(Color4B(70, 130, 220, 255), 460, 40, 140, 80);
        next->setName("next");
        addChild(next);
        // Each tap builds a new scene, so nothing carries over from an earlier visit. The scene is
        // named and filled before the push, so the scene-change observer set by connectTrace()
        // gets it complete.
        makeTappable(next, [] {
            engine::Scene* scene = engine::Scene::create();
            scene->setName("SecondScreen");
            scene->addChild(engine::createWithInit<SecondLayer>());
            engine::Director::getInstance()->pushScene(scene);
        });
        onBackKey(this, [] { engine::Device::exitProcess(0); });
        return true;
    }
};

// launchAndPlay() calls the two overrides in order: the attributes before the frontend is created,
// the launch after it. Textures are made during the launch, when the drawing context already
// exists.
class DemoApplication : public engine::Application {
  public:
    void initGLContextAttrs() override { setGLContextAttrs({8, 8, 8, 8, 24, 8, 0}); }

    // Returning false here would make launchAndPlay() report a failed launch and request an exit
    // with kRunFailed.
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                          engine::ResolutionPolicy::ShowAll);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::createWithInit<DemoLayer>());
        director->runWithScene(scene);
        return true;
    }
};

}  // namespace

engine::Application* createDemoApplication() {
    // The caller owns the object; launchAndPlay() puts it in a unique_ptr.
    return new DemoApplication();
}
