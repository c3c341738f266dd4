#include "ToolSprite.h"

#include "ToolSpriteDelegate.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/TextureCache.h"

ToolSprite* ToolSprite::create(const std::string& file, const std::string& secondFile) {
    return engine::createWithInit<ToolSprite>(file, secondFile);
}

bool ToolSprite::init(const std::string& file, const std::string& secondFile) {
    if (!Sprite::init())
        return false;
    const std::string& shown = secondFile.empty() ? file : secondFile;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(shown);
    if (!texture) {
        engine::logTagged(engine::LogPriority::Warn, "game", "no tool: picture \"%s\" unavailable",
                          shown.c_str());
        return false;
    }
    setTexture(texture);
    m_responsePoint = getAnchorPoint();
    m_parentOrigin = engine::Vec2::ZERO;
    resetJudgePoint();
    return true;
}

void ToolSprite::setResponsePoint(const engine::Vec2& point) {
    m_responsePoint = point;
    resetJudgePoint();
}

void ToolSprite::resetJudgePoint() {
    const engine::Size& size = getContentSize();
    const engine::Vec2 offset = m_responsePoint - getAnchorPoint();
    m_judgeOffset = engine::Vec2(offset.x * size.width, offset.y * size.height);
}

engine::Vec2 ToolSprite::getJudgePosition() const {
    return getPosition() + m_judgeOffset + m_parentOrigin;
}

int ToolSprite::isInRect(const engine::Vec2& point) const {
    for (size_t i = 0; i < m_rects.size(); ++i) {
        if (m_rects[i].containsPoint(point))
            return int(i);
    }
    return -1;
}

void ToolSprite::onEnter() {
    Sprite::onEnter();
    resetJudgePoint();
    takeParentOrigin();
    registerTouches();
}

void ToolSprite::onExit() {
    Sprite::onExit();
}

void ToolSprite::takeParentOrigin() {
    engine::Node* parent = getParent();
    if (!parent)
        return;
    const engine::Size& size = parent->getContentSize();
    const engine::Rect world =
        parent->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
    m_parentOrigin = world.origin;
}

// Once: the dispatcher pauses the listener when the tool leaves the scene and resumes it when
// the tool comes back, also under another parent; a second one would double every report.
void ToolSprite::registerTouches() {
    if (m_listening)
        return;
    m_listening = true;
    auto* listener = engine::createForwardingTouchListener(this);
    listener->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool ToolSprite::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_busy || !isVisible() || !getParent())
        return false;
    const engine::Vec2 inParent = getParent()->convertToNodeSpace(touch->getLocation());
    if (!getBoundingBox().containsPoint(inParent))
        return false;
    if (m_delegate)
        m_delegate->onTouchDown(this, touch);
    return true;
}

// The owner may take the tool off the stage from within a report; it stays alive until the
// report of the event is done.
void ToolSprite::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_busy)
        return;
    retain();
    if (m_followFinger) {
        setPosition(getPosition() + touch->getDelta());
        reportWhere(touch, &ToolSpriteDelegate::onTouchMoveInRect,
                    &ToolSpriteDelegate::onTouchMoveOutRect);
        engine::log("------------------------------>%d", getTag());
    }
    if (m_delegate)
        m_delegate->onTouchMove(this, touch);
    release();
}

void ToolSprite::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (m_busy || !m_delegate)
        return;
    retain();
    m_delegate->onTouchUp(this, touch);
    reportWhere(touch, &ToolSpriteDelegate::onTouchUpInRect, &ToolSpriteDelegate::onTouchUpOutRect);
    release();
}

// The first target holding the judge point, or none. The rectangle is passed as a copy: the
// owner may change the targets from within the report.
void ToolSprite::reportWhere(engine::Touch* touch, InRectReport inRect, OutRectReport outRect) {
    if (!m_delegate)
        return;
    const int index = isInRect(getJudgePosition());
    if (index < 0) {
        (m_delegate->*outRect)(this, touch);
        return;
    }
    const engine::Rect rect = m_rects[size_t(index)];
    (m_delegate->*inRect)(this, touch, rect, index);
}

void ToolSprite::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}
