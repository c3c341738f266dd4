/*
 * Adds a control box to the owner and turns touches on its two buttons into removing, scaling and
 * rotating that owner. The picture setters and onAdd build the box on demand, and createLis hangs
 * the listener on it. touchBegan stores the grabbed button in m_grip, touchMoved acts only on the
 * scale grip, and touchEnded carries out a close. Showing and hiding go through m_frame and a
 * single timer under kHideKey.
 */
#include "common/TouchScaleRoteComponent.h"

#include <algorithm>
#include <cmath>

#include "common/TouchComponent.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

DYN_IMPLEMENT_CLASS(TouchScaleRoteComponent)

namespace {

// Above every other child of the piece, so that its listener ranks first.
constexpr int kBoxZOrder = 100000;
const char* const kHideKey = "hideBox";
constexpr float kPi = 3.14159265358979f;

// A picture that fails to load is logged and the sprite keeps what it had.
void setPicture(engine::Sprite* sprite, const std::string& path) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (!texture) {
        engine::log("TouchScaleRoteComponent: no picture \"%s\" for the box", path.c_str());
        return;
    }
    sprite->setTexture(texture);
}

// The angle in (-pi, pi] from `from` to `to`, counter-clockwise positive.
float sweptAngle(const engine::Vec2& from, const engine::Vec2& to) {
    // Each atan2 lies within half a turn of zero, so the difference can be almost a full turn off.
    // From 170 to -170 degrees it is -340, which the loops below bring to the true sweep of 20.
    float angle = std::atan2(to.y, to.x) - std::atan2(from.y, from.x);
    while (angle > kPi)
        angle -= 2 * kPi;
    while (angle <= -kPi)
        angle += 2 * kPi;
    return angle;
}

}  // namespace

TouchScaleRoteComponent::~TouchScaleRoteComponent() {
    // Gives back the reference taken in buildBox.
    engine::releaseAndNull(m_box);
}

float TouchScaleRoteComponent::scaleFor(float distance, float halfDiagonal) {
    // An owner without size gets scale 1 instead of a division by zero.
    if (halfDiagonal <= 0)
        return 1.0f;
    // With a half diagonal of 50, a finger 60 away gives 1.2, one 100 away gives 2 and is cut to
    // 1.5, and one 10 away gives 0.2 and is lifted to 0.5.
    return std::clamp(distance / halfDiagonal, kMinScale, kMaxScale);
}

void TouchScaleRoteComponent::buildBox() {
    // The setters and onAdd may call this in whatever order; only the first call builds.
    if (m_box)
        return;
    m_box = engine::Node::create();
    // Keeps the box alive while it has no parent, before onAdd and after onRemove.
    m_box->retain();
    m_box->setName("zoom_box");
    // The box node itself always stays visible: the touch order of its listener comes from
    // the drawing order, which leaves out hidden nodes.
    m_frame = engine::Node::create();
    m_box->addChild(m_frame);
    m_background = engine::Sprite::create();
    m_close = engine::Sprite::create();
    m_close->setName(kCloseName);
    m_scale = engine::Sprite::create();
    m_scale->setName(kScaleName);
    m_frame->addChild(m_background, 0);
    m_frame->addChild(m_close, 1);
    m_frame->addChild(m_scale, 1);
}

void TouchScaleRoteComponent::setCloseButtonPath(const std::string& path) {
    buildBox();
    setPicture(m_close, path);
}

void TouchScaleRoteComponent::setEventButtonPath(const std::string& path) {
    buildBox();
    setPicture(m_scale, path);
}

void TouchScaleRoteComponent::setUiBgPath(const std::string& path) {
    buildBox();
    setPicture(m_background, path);
}

void TouchScaleRoteComponent::onAdd() {
    buildBox();
    engine::Node* owner = getOwner();
    const engine::Size size = owner->getContentSize();
    m_box->setContentSize(size);
    m_box->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Centred on an owner of the same size, the box shares the owner's content coordinates: (0,
    // height) is the top-left corner and (width, 0) the bottom-right.
    m_box->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    const engine::Size picture = m_background->getContentSize();
    m_background->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    // Stretches the background over the owner: a 100 by 100 picture on a 200 by 100 owner gets
    // scales 2 and 1. This is worked out only here, so the background picture has to be set before
    // the component is added. Without a picture there is no size to divide by.
    if (picture.width > 0 && picture.height > 0)
        m_background->setScale(size.width / picture.width, size.height / picture.height);
    m_close->setPosition(engine::Vec2(0, size.height));
    m_scale->setPosition(engine::Vec2(size.width, 0));
    if (!m_box->getParent())
        owner->addChild(m_box, kBoxZOrder);
    // The listener belongs to the box, so the box must be on the owner first.
    LQComponent::onAdd();
}

void TouchScaleRoteComponent::onRemove() {
    unSchedule(kHideKey);
    // Read before the base call, so taking the box off does not depend on what that call does to
    // the owner.
    engine::Node* owner = getOwner();
    LQComponent::onRemove();
    if (owner && m_box->getParent() == owner)
        owner->removeChild(m_box);
}

void TouchScaleRoteComponent::onResume() {
    LQComponent::onResume();
    showFor(kShownSeconds);
}

engine::EventListenerTouchOneByOne* TouchScaleRoteComponent::createLis() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch claimed by a button goes no further, so the piece is not dragged while it is being
    // scaled.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return touchBegan(touch, event);
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        touchMoved(touch, event);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        touchEnded(touch, event);
    };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        touchCancelled(touch, event);
    };
    getDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_box);
    return listener;
}

bool TouchScaleRoteComponent::isShowingUI() const {
    return m_frame && m_frame->isVisible();
}

void TouchScaleRoteComponent::showFor(float seconds) {
    m_frame->setVisible(true);
    hideLater(seconds);
}

void TouchScaleRoteComponent::hideLater(float seconds) {
    // Drops the pending timer first, so the latest call alone decides when the frame hides.
    unSchedule(kHideKey);
    scheduleOnce([this](float) { m_frame->setVisible(false); }, seconds, kHideKey);
}

void TouchScaleRoteComponent::hideUI() {
    unSchedule(kHideKey);
    if (m_frame)
        m_frame->setVisible(false);
    // Ends a grip in progress: further moves change nothing and the lift does not remove the
    // piece.
    m_grip = Grip::None;
}

void TouchScaleRoteComponent::setButtonsGray(bool gray) {
    const engine::Color3B colour = gray ? engine::Color3B::GRAY : engine::Color3B::WHITE;
    m_close->setColor(colour);
    m_scale->setColor(colour);
}

// Going through world space gives the right centre whatever the owner's anchor, scale and rotation
// are.
engine::Vec2 TouchScaleRoteComponent::ownerCentre() const {
    engine::Node* owner = getOwner();
    const engine::Size size = owner->getContentSize();
    const engine::Vec2 world =
        owner->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    return owner->getParent() ? owner->getParent()->convertToNodeSpace(world) : world;
}

bool TouchScaleRoteComponent::touchBegan(engine::Touch* touch, engine::Event*) {
    engine::Node* owner = getOwner();
    if (!owner || !isEnabled())
        return false;
    const engine::Vec2 finger = touch->getLocation();
    // Hidden buttons are not tested, so they cannot be pressed. Where both shown buttons cover the
    // finger, close wins.
    if (isShowingUI()) {
        m_grip = TouchComponent::isPointInNode(m_close, finger)   ? Grip::Close
                 : TouchComponent::isPointInNode(m_scale, finger) ? Grip::Scale
                                                                  : Grip::None;
        if (m_grip != Grip::None) {
            // The box must not vanish while a button is held; the lift or cancel starts the timer
            // again.
            unSchedule(kHideKey);
            (m_grip == Grip::Close ? m_close : m_scale)->setColor(engine::Color3B::GRAY);
            return true;
        }
    }
    // A touch on the piece itself: the box shows for a while and the mover drags the piece.
    if (TouchComponent::isPointInNode(owner, finger))
        showFor(kShownSeconds);
    return false;
}

void TouchScaleRoteComponent::touchMoved(engine::Touch* touch, engine::Event*) {
    engine::Node* owner = getOwner();
    if (m_grip != Grip::Scale || !owner || !owner->getParent())
        return;
    engine::Node* parent = owner->getParent();
    const engine::Vec2 centre = ownerCentre();
    // Finger and centre are compared in the parent's space, which the owner's own scaling and
    // turning do not disturb.
    const engine::Vec2 finger = parent->convertToNodeSpace(touch->getLocation());
    const engine::Vec2 previous = parent->convertToNodeSpace(touch->getPreviousLocation());
    const engine::Size size = owner->getContentSize();
    const float halfDiagonal = 0.5f * std::hypot(size.width, size.height);
    // The scale is set afresh from the finger's distance, while the rotation below adds up from
    // move to move. An 80 by 60 owner has a half diagonal of 50.
    owner->setScale(scaleFor(finger.distance(centre), halfDiagonal));
    // Engine rotation is clockwise: a counter-clockwise sweep lowers it.
    const float degrees = sweptAngle(previous - centre, finger - centre) * 180.0f / kPi;
    // A counter-clockwise sweep of 10 degrees takes a rotation of 30 to 20.
    owner->setRotation(owner->getRotation() - degrees);
}

void TouchScaleRoteComponent::touchEnded(engine::Touch*, engine::Event*) {
    // Copied because the grip is cleared before it is acted on.
    const Grip grip = m_grip;
    m_grip = Grip::None;
    setButtonsGray(false);
    if (grip == Grip::Close) {
        removeOwner();
        // Leaves before hideLater, as the owner has just been taken off its parent.
        return;
    }
    hideLater(kAfterLiftSeconds);
}

void TouchScaleRoteComponent::touchCancelled(engine::Touch*, engine::Event*) {
    // Clearing the grip here means that a cancelled touch on the close button removes nothing.
    m_grip = Grip::None;
    setButtonsGray(false);
    hideLater(kAfterLiftSeconds);
}

// Called from this component's own touch handler: the piece and the component stay alive
// until the handler has returned.
void TouchScaleRoteComponent::removeOwner() {
    engine::Node* owner = getOwner();
    if (!owner)
        return;
    // Each retain is paired with an autorelease, so these references end only when the pool is
    // drained.
    owner->retain();
    retain();
    owner->autorelease();
    autorelease();
    // Sent before the removal, so that listeners can still find the piece under its parent.
    dispatcherEvent(kRemoveEvent);
    owner->removeFromParent();
}
