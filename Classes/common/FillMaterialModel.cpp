/*
 * Builds a boxed piece with a delete button and a turning handle, and drives it from a single
 * touch listener. A touch that begins on the piece selects it, raises it and chooses between
 * moving and turning; later moves go to moveBy or scaleAndTurn according to m_mode. Lifting the
 * finger lowers the piece again, reports where it stands and starts the timer that takes the box,
 * button and handle out of sight. The button may be missing, so its uses are guarded, while the
 * handle and the item always exist after init.
 */
#include "common/FillMaterialModel.h"

#include <cmath>
#include <filesystem>

#include "AudioHelp.h"
#include "SpriteButton.h"
#include "common/TouchScaleRoteComponent.h"
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace {

const char* const kQuietKey = "tipsFrameStatus";
const engine::Size kHandleSize(56, 56);
constexpr float kDegreesPerRadian = 57.29578f;
// Above the construction limit's bottom the piece stays clear of whatever shelf lies there.
constexpr float kBottomMargin = 250.0f;

engine::Texture2D* picture(const char* path) {
    return engine::TextureCache::getInstance()->addImage(path);
}

// The first move's direction picks one of the two turning modes; both turn alike.
int turningModeFor(const engine::Vec2& drag) {
    // A drag of (10, -10) has an angle of -45 degrees and falls in the first band; (-10, 10) gives
    // 135 and falls in the second. A drag of (10, 10) gives 45 and is the other mode.
    const float degrees = drag.getAngle() * kDegreesPerRadian;
    const bool diagonal =
        (degrees >= -65.0f && degrees <= -25.0f) || (degrees >= 115.0f && degrees <= 155.0f);
    return diagonal ? FillMaterialModel::kTurning : FillMaterialModel::kTurningOther;
}

std::string oneDecimal(float value) {
    return engine::format("%.1f", value);
}

}  // namespace

FillMaterialModel* FillMaterialModel::create(const char* itemPath) {
    auto* model = new FillMaterialModel();
    if (!model->init(itemPath)) {
        delete model;
        return nullptr;
    }
    // The caller gets no reference of its own, so the model has to be added to a parent or
    // retained before the pool is drained.
    model->autorelease();
    return model;
}

bool FillMaterialModel::init(const char* itemPath) {
    // Checked before anything is built, so a missing box fails without leaving parts or a listener
    // behind.
    engine::Texture2D* box = picture(kBoxPicture);
    if (!box) {
        engine::log("FillMaterialModel: no box picture \"%s\"; \"%s\" is not placed", kBoxPicture,
                    itemPath);
        return false;
    }
    if (!Sprite::init())
        return false;
    setTexture(box);
    m_itemPath = itemPath;
    // The name is the file name without folder or extension: "dec/cherry.png" becomes "cherry".
    // Log lines and trace events identify the piece by it.
    setName(std::filesystem::path(m_itemPath).stem().string());
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The bottom edge rises by the margin and the height shrinks by the same amount, so the top
    // edge stays at the top of the visible area. With an origin of 0 and a height of 960, y runs
    // from 250 to 960.
    m_limitRect = engine::Rect(origin.x, origin.y + kBottomMargin, visible.width,
                               visible.height - kBottomMargin);
    addParts();
    m_listener = engine::EventListenerTouchOneByOne::create();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchBegan(t, e);
    };
    m_listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    m_listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    m_listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) {
        onTouchCancelled(t, e);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    return true;
}

void FillMaterialModel::addParts() {
    const engine::Size& size = getContentSize();
    m_item = engine::Sprite::create(m_itemPath);
    // An empty sprite takes the place of a picture that does not load, so m_item is never null and
    // the box can still be handled.
    if (!m_item)
        m_item = engine::Sprite::create();
    m_item->setPosition(size.width * 0.5f, size.height * 0.5f);
    // The negative order draws the piece behind the box picture, which belongs to the model
    // itself.
    addChild(m_item, -1);
    addDeleteButton();
    addHandle();
}

void FillMaterialModel::addDeleteButton() {
    m_deleteButton = SpriteButton::create(
        kDeletePicture, [this](SpriteButton* button) { deleteSelf(button); }, true, true);
    if (!m_deleteButton) {
        engine::log(
            "FillMaterialModel: no delete button picture \"%s\"; \"%s\" cannot be "
            "taken off",
            kDeletePicture, getName().c_str());
        return;
    }
    m_deleteButton->setName(kDeleteName);
    m_deleteButton->setPosition(0, getContentSize().height);
    addChild(m_deleteButton);
}

// Without its picture the handle is an invisible corner of the same size that still turns.
void FillMaterialModel::addHandle() {
    m_handle = engine::Sprite::create(kHandlePicture);
    if (!m_handle) {
        engine::log("FillMaterialModel: no handle picture \"%s\"; its corner still turns",
                    kHandlePicture);
        m_handle = engine::Node::create();
        // Centres the bounding box on the corner; onTouchBegan tests that box to tell turning from
        // moving.
        m_handle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_handle->setContentSize(kHandleSize);
    }
    m_handle->setName(kHandleName);
    m_handle->setPosition(getContentSize().width, 0);
    addChild(m_handle);
}

void FillMaterialModel::onEnter() {
    Sprite::onEnter();
    // A new piece starts out selected, so without a touch its box goes quiet after kQuietAfter
    // too.
    scheduleQuietLook();
}

void FillMaterialModel::onExit() {
    unschedule(kQuietKey);
    Sprite::onExit();
}

void FillMaterialModel::scheduleQuietLook() {
    // Dropping a pending look first makes each call start the full delay again.
    unschedule(kQuietKey);
    scheduleOnce([this](float dt) { updateTipsFrameStatus(dt); }, kQuietAfter, kQuietKey);
}

// --- Touches ---------------------------------------------------------------------------------

bool FillMaterialModel::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!m_touchEnabled)
        return false;
    const engine::Size& size = getContentSize();
    // The margin is in the model's own space, so it grows and turns with the piece. A 200 x 200
    // box accepts points from -27 to 227 on both axes, which takes in the part of the handle that
    // sticks out of the box.
    const engine::Rect grab(-kGrabMargin, -kGrabMargin, size.width + 2 * kGrabMargin,
                            size.height + 2 * kGrabMargin);
    const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!grab.containsPoint(local))
        return false;
    if (!m_selected)
        select();
    // Keeps the box from going quiet under a finger that is still down.
    unschedule(kQuietKey);
    // onTouchEnded subtracts the same kRaise; the two must stay paired, or the piece would drift
    // up or down among its siblings with each touch.
    if (getParent())
        getParent()->reorderChild(this, getLocalZOrder() + kRaise);
    // On the handle, kNone means that the turning mode is still open; the first move settles it
    // from the drag's direction.
    m_mode = m_handle->getBoundingBox().containsPoint(local) ? kNone : kMoving;
    m_startRotation = getRotation();
    return true;
}

void FillMaterialModel::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_mode == kMoving) {
        moveBy(touch->getLocation() - touch->getPreviousLocation());
        return;
    }
    // Runs once per touch, since turningModeFor never returns kNone.
    if (m_mode == kNone)
        m_mode = turningModeFor(touch->getLocation() - touch->getStartLocation());
    scaleAndTurn(touch);
}

void FillMaterialModel::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    m_mode = kNone;
    if (getParent())
        getParent()->reorderChild(this, getLocalZOrder() - kRaise);
    scheduleQuietLook();
    reportRelease();
}

void FillMaterialModel::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // A cancelled touch needs the same clean-up: the order lowered, the mode cleared and the quiet
    // timer started.
    onTouchEnded(touch, event);
}

void FillMaterialModel::moveBy(const engine::Vec2& delta) {
    setPosition(getPosition() + delta);
    engine::Node* parent = getParent();
    if (!parent)
        return;
    // The limit is in world coordinates, so the new position is converted, clamped on each axis
    // and converted back. With a left limit of 0, a centre at world x 5 dragged by -12 reaches -7
    // and is put at 0. The centre alone is limited, so the box may reach past the edge.
    engine::Vec2 world = parent->convertToWorldSpace(getPosition());
    if (world.x < m_limitRect.getMinX()) {
        world.x = m_limitRect.getMinX();
        engine::log("---%f", world.x);
    }
    world.x = std::fmin(world.x, m_limitRect.getMaxX());
    world.y = std::fmax(world.y, m_limitRect.getMinY());
    world.y = std::fmin(world.y, m_limitRect.getMaxY());
    setPosition(parent->convertToNodeSpace(world));
}

// The finger's distance from the centre sets the size, its sweep about the centre the turn.
void FillMaterialModel::scaleAndTurn(engine::Touch* touch) {
    const engine::Vec2 centre = worldCentre();
    const engine::Vec2 now = touch->getLocation() - centre;
    const engine::Vec2 start = touch->getStartLocation() - centre;
    setScale(TouchScaleRoteComponent::scaleFor(now.length(), kHalfDiagonal));
    // The sweep is counter-clockwise positive and node rotation clockwise positive, hence the
    // minus. From a start rotation of 30, a finger going from (100, 0) to (0, 100) about the
    // centre sweeps 90 degrees and gives -60. Measuring from the touch's start, not from the last
    // move, keeps small errors from adding up.
    setRotation(m_startRotation - start.getAngle(now) * kDegreesPerRadian);
}

engine::Vec2 FillMaterialModel::worldCentre() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

void FillMaterialModel::reportRelease() const {
    const engine::Vec2 at = worldCentre();
    engine::traceEvent("decoration", {{"action", "released"},
                                      {"item", getName()},
                                      {"x", oneDecimal(at.x)},
                                      {"y", oneDecimal(at.y)},
                                      {"scale", engine::format("%.2f", getScaleX())},
                                      {"rotation", oneDecimal(getRotation())}});
}

// --- Looks -----------------------------------------------------------------------------------

void FillMaterialModel::select() {
    if (m_deleteButton) {
        m_deleteButton->setEnabled(true);
        m_deleteButton->setVisible(true);
    }
    m_handle->setVisible(true);
    setTexture(picture(kBoxPicture));
    // Undoes the zero opacity that stopTipsFrameStatus sets when the quiet picture is missing.
    setOpacity(255);
    m_selected = true;
}

void FillMaterialModel::updateTipsFrameStatus(float /*dt*/) {
    stopTipsFrameStatus();
}

// A quiet box must draw nothing, since next draws the pieces into the cake's eating picture;
// without its picture the box alone turns invisible and the piece stays.
void FillMaterialModel::stopTipsFrameStatus() {
    if (m_deleteButton) {
        // Disabled as well as hidden, so the unseen cross does not delete the piece on a tap.
        m_deleteButton->setEnabled(false);
        m_deleteButton->setVisible(false);
    }
    m_handle->setVisible(false);
    if (engine::Texture2D* quiet = picture(kQuietBoxPicture)) {
        setTexture(quiet);
    } else {
        engine::log("FillMaterialModel: no quiet box picture \"%s\"; the box is hidden instead",
                    kQuietBoxPicture);
        // Cascading has to be off, or the zero opacity would pass on to the children and hide the
        // piece with its box.
        setCascadeOpacityEnabled(false);
        setOpacity(0);
    }
    m_selected = false;
}

void FillMaterialModel::setNotDeleteSelf() {
    if (m_deleteButton)
        m_deleteButton->setEnabled(false);
}

// The model goes from inside its own button's callback, so it lives on to the end of the
// frame.
void FillMaterialModel::deleteSelf(engine::Ref* /*sender*/) {
    AudioHelp::getInstance()->playEffect("delete.mp3");
    engine::traceEvent("decoration", {{"action", "deleted"}, {"item", getName()}});
    retain();
    autorelease();
    removeFromParent();
}
