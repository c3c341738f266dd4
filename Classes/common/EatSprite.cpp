/*
 * Lets the player bite holes into food pictures and estimates how much has been eaten. Two
 * inverted clipping nodes hold the pictures, the food above and its darkened inside below; a touch
 * that begins on the food adds a bite to both stencils when it ends. While checking is on, a timer
 * draws the node off screen and counts the visible pixels. The first count becomes the whole, and
 * later ones are compared with it and announced through the check callback.
 */
#include "common/EatSprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

const char* const kCheckKey = "checkEatStatus";
const float kCheckInterval = 2.0f;
const float kAlphaThreshold = 0.05f;
const int kTopZOrder = 3;
const int kBottomZOrder = 2;
const int kCrumbsZOrder = 15;
// The inside pictures show through a smaller hole, so a rim of them is left round each bite.
const float kInnerBiteScale = 0.85f;
const float kInsideDarkening = 0.8f;
const int kDrawnBiteSize = 140;

uint8_t darkened(uint8_t component) {
    return static_cast<uint8_t>(component * kInsideDarkening);
}

// A round bite with a soft one-pixel edge, for when the bite picture cannot be loaded.
Texture2D* drawnBite() {
    const int size = kDrawnBiteSize;
    const float radius = size / 2.0f;
    // White and opaque throughout; the loop then writes only the alpha byte, the fourth of each
    // pixel.
    std::vector<uint8_t> rgba(size_t(size) * size * 4, 255);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float distance = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            // With a radius of 70, a pixel centre at distance 69 or less is opaque, one at 69.5
            // gets alpha 0.5, stored as 128, and from 70 on it is transparent.
            float alpha = std::clamp(radius - distance, 0.0f, 1.0f);
            rgba[(size_t(y) * size + x) * 4 + 3] = static_cast<uint8_t>(std::lround(alpha * 255));
        }
    }
    auto* image = new Image();
    image->initWithRawData(std::move(rgba), size, size);
    Texture2D* texture = Texture2D::createWithImage(image);
    image->release();
    return texture;
}

}  // namespace

// The listener's lambdas capture this object, so it must leave the dispatcher before the object is
// gone.
EatSprite::~EatSprite() {
    if (m_listener && m_listener->isRegistered())
        getEventDispatcher()->removeEventListener(m_listener);
    releaseAndNull(m_listener);
}

bool EatSprite::init() {
    if (!Node::init())
        return false;
    // The content size is also the size of the picture that checkEatStatus() renders.
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint(Vec2::ZERO);
    setPosition(Vec2::ZERO);
    m_topClipping = makeClipping(kTopZOrder);
    m_bottomClipping = makeClipping(kBottomZOrder);
    return true;
}

ClippingNode* EatSprite::makeClipping(int zOrder) {
    ClippingNode* clipping = ClippingNode::create(Layer::create());
    clipping->setAlphaThreshold(kAlphaThreshold);
    // Inverted, the stencil cuts away what it covers. It starts as an empty layer, so the food is
    // whole until bites are added to it.
    clipping->setInverted(true);
    addChild(clipping, zOrder);
    return clipping;
}

void EatSprite::addSprite(Sprite* sprite) {
    if (!sprite) {
        log("EatSprite: no food picture to add");
        return;
    }
    m_topSprites.pushBack(sprite);
    m_topClipping->addChild(sprite);
}

void EatSprite::addDownSprite(Sprite* sprite) {
    if (!sprite)
        return;
    const Color3B& colour = sprite->getColor();
    // The sprite's own colour is changed: a component of 255 becomes 204, and 200 becomes 160.
    sprite->setColor(Color3B(darkened(colour.r), darkened(colour.g), darkened(colour.b)));
    m_bottomClipping->addChild(sprite);
}

// Turning checks on only sets the flag; the timer starts at the next finished enter transition or
// reset(). Turning them off stops it at once.
void EatSprite::setCheckEnable(bool enable) {
    m_checkEnable = enable;
    if (!enable)
        unschedule(kCheckKey);
}

void EatSprite::scheduleCheck() {
    schedule([this](float dt) { checkEatStatus(dt); }, kCheckInterval, kCheckKey);
}

void EatSprite::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (!m_listener) {
        m_listener = EventListenerTouchOneByOne::create();
        m_listener->retain();
        m_listener->setSwallowTouches(false);
        m_listener->onTouchBegan = [this](Touch* touch, Event* event) {
            return onTouchBegin(touch, event);
        };
        m_listener->onTouchEnded = [this](Touch* touch, Event* event) {
            onTouchEnded(touch, event);
        };
    }
    EventDispatcher* dispatcher = getEventDispatcher();
    // The listener is kept between visits to the stage, so a registration still in force is
    // dropped before it is added again.
    if (m_listener->isRegistered())
        dispatcher->removeEventListener(m_listener);
    dispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
    if (m_checkEnable)
        scheduleCheck();
}

void EatSprite::onExitTransitionDidStart() {
    if (m_listener && m_listener->isRegistered())
        getEventDispatcher()->removeEventListener(m_listener);
    Node::onExitTransitionDidStart();
}

// The touch callback runs for each touch while enabled, even one beside the food. Only a touch
// inside the rectangle of a top picture is claimed, transparent parts included, and only a claimed
// touch reaches onTouchEnded().
bool EatSprite::onTouchBegin(Touch* touch, Event*) {
    if (!m_enable)
        return false;
    // A copy: the callback may clear the member it lives in.
    if (touchCallback) {
        std::function<void()> callback = touchCallback;
        callback();
    }
    for (Sprite* sprite : m_topSprites) {
        const Size& size = sprite->getContentSize();
        Vec2 local = sprite->convertToNodeSpace(touch->getLocation());
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) {
            startCrumbs(touch->getLocation());
            return true;
        }
    }
    return false;
}

void EatSprite::startCrumbs(const Vec2& worldPoint) {
    Node* parent = getParent();
    if (!parent || m_crumbsMissing)
        return;
    ParticleSystem* crumbs = ParticleSystem::createWithFile(biteParticle);
    if (!crumbs) {
        log("EatSprite: bite particle \"%s\" missing, bites go without crumbs",
            biteParticle.c_str());
        // Remembered so that later bites neither try the file again nor repeat the log line.
        m_crumbsMissing = true;
        return;
    }
    crumbs->setAutoRemoveOnFinish(true);
    crumbs->setPosition(parent->convertToNodeSpace(worldPoint));
    // Crumbs go to the parent: as children of this node they would be drawn into the pixel count.
    parent->addChild(crumbs, kCrumbsZOrder);
}

void EatSprite::onTouchEnded(Touch* touch, Event*) {
    AudioEngine::getInstance()->playEffect(biteSound, false, 1.0f, 0.0f, 1.0f);
    Vec2 at = convertToNodeSpace(touch->getLocation());
    // The bite lands where the touch ended, not where it began. Each stencil needs a sprite of its
    // own, as a node can have only one parent. A drawn bite of 140 pixels cuts 140 from the food
    // and 119 from the inside.
    m_topClipping->getStencil()->addChild(makeBite(at, 1.0f));
    m_bottomClipping->getStencil()->addChild(makeBite(at, kInnerBiteScale));
}

Texture2D* EatSprite::biteTexture() {
    if (m_biteTexture && m_biteTextureFor == bitePicture)
        return m_biteTexture.get();
    // The name is stored before loading, so a missing picture is looked up and logged once, and
    // the drawn bite serves until bitePicture changes.
    m_biteTextureFor = bitePicture;
    Texture2D* texture = nullptr;
    if (!FileUtils::getInstance()->fullPathForFilename(bitePicture).empty())
        texture = TextureCache::getInstance()->addImage(bitePicture);
    if (!texture) {
        log("EatSprite: bite picture \"%s\" missing, bites are round", bitePicture.c_str());
        texture = drawnBite();
    }
    m_biteTexture = Retained<Texture2D>(texture);
    return texture;
}

Sprite* EatSprite::makeBite(const Vec2& at, float scale) {
    Sprite* bite = Sprite::createWithTexture(biteTexture());
    if (bite) {
        bite->setPosition(at);
        bite->setScale(scale);
    }
    return bite;
}

void EatSprite::reset() {
    m_topClipping->getStencil()->removeAllChildren();
    m_bottomClipping->getStencil()->removeAllChildren();
    // This stops the check timer too, so it is scheduled afresh below and the full interval passes
    // before the next count.
    unscheduleAllCallbacks();
    // Zero means that no whole has been counted yet; the next check takes a new one.
    m_wholeCount = 0;
    m_currentCount = 0;
    if (m_checkEnable)
        scheduleCheck();
}

void EatSprite::checkEatStatus(float) {
    if (!m_enable)
        return;
    const Size& size = getContentSize();
    RenderTexture* target = RenderTexture::create(size.width, size.height);
    if (!target)
        return;
    target->beginWithClear(0, 0, 0, 0);
    target->drawNode(this);
    target->end();
    // Nothing was drawn outside this rectangle, so nothing outside it counts.
    Image* image = target->newImage(target->getDrawnRect());
    if (!image)
        return;
    size_t count = calcute(image);
    image->release();
    if (m_wholeCount == 0) {
        // At least 1, since a stored 0 would read as not yet counted. This first check only sets
        // the measure and does not call back.
        m_wholeCount = std::max<size_t>(count, 1);
        m_currentCount = m_wholeCount;
        return;
    }
    // Stored before the callback, so that getEatPercentage() gives the new value inside it.
    m_currentCount = count;
    if (m_checkCallback)
        m_checkCallback();
}

size_t EatSprite::calcute(Image* image) const {
    return image ? countVisiblePixels(*image) : 0;
}

float EatSprite::getEatPercentage() const {
    if (m_wholeCount == 0)
        return 0.0f;
    // As of the last check: 10000 pixels at first and 2500 now give 0.75.
    return static_cast<float>(1.0 - double(m_currentCount) / double(m_wholeCount));
}
