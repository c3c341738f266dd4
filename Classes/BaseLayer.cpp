/*
 * Prepares a screen with stacked layers, cached screen measures and a key listener, and leaves the
 * reactions to derived screens. init runs the engine's own setup first and goes on only if that
 * succeeds. The add methods then pass nodes to the layer stack.
 */
#include "BaseLayer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/TextureCache.h"

bool BaseLayer::init() {
    return Layer::init() && initNecessary();
}

bool BaseLayer::initNecessary() {
    engine::Director* director = engine::Director::getInstance();
    m_visibleOrigin = director->getVisibleOrigin();
    m_visibleSize = director->getVisibleSize();
    m_winSize = director->getWinSize();
    initUI();
    registEvent();
    return true;
}

void BaseLayer::initUI() {
    m_layers.addTo(this);
}

void BaseLayer::registEvent() {
    auto* listener = engine::EventListenerKeyboard::create();
    // The key goes through the virtual method, so a derived screen reacts by overriding it and
    // does not need its own listener. Scene graph priority ties the listener to this node, which
    // keeps the captured pointer valid.
    listener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        onKeyReleasedCallBack(code, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void BaseLayer::onEnter() {
    Layer::onEnter();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void BaseLayer::onKeyReleasedCallBack(engine::KeyCode /*code*/, engine::Event* /*event*/) {}
void BaseLayer::onNegativeClick(void* /*userData*/) {}
void BaseLayer::onPositiveClick(void* /*userData*/) {}

void BaseLayer::addToBackGroundLayer(engine::Node* node, int zOrder) {
    m_layers.addToBackground(node, zOrder);
}

void BaseLayer::addToContentLayer(engine::Node* node, int zOrder) {
    m_layers.addToContent(node, zOrder);
}

void BaseLayer::addToUILayer(engine::Node* node, int zOrder) {
    m_layers.addToUI(node, zOrder);
}
