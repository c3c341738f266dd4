#include "BaseLayer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr int kBackgroundZOrder = 0;
constexpr int kContentZOrder = 5;
constexpr int kUIZOrder = 10;
}  // namespace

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
    m_backgroundLayer = engine::Layer::create();
    m_contentLayer = engine::Layer::create();
    m_uiLayer = engine::Layer::create();
    addChild(m_backgroundLayer, kBackgroundZOrder);
    addChild(m_contentLayer, kContentZOrder);
    addChild(m_uiLayer, kUIZOrder);
}

void BaseLayer::registEvent() {
    auto* listener = engine::EventListenerKeyboard::create();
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
    m_backgroundLayer->addChild(node, zOrder);
}

void BaseLayer::addToContentLayer(engine::Node* node, int zOrder) {
    m_contentLayer->addChild(node, zOrder);
}

void BaseLayer::addToUILayer(engine::Node* node, int zOrder) {
    m_uiLayer->addChild(node, zOrder);
}
