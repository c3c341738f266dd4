/*
 * Splits a screen into three sibling layers whose z-orders 0, 5 and 10 fix the stacking, so a
 * node's own z-order only ranks it within its layer. addTo must run first: the layer pointers are
 * null until then.
 */
#include "ScreenLayers.h"

#include "engine/scene/Scene.h"

namespace {
constexpr int kBackgroundZOrder = 0;
constexpr int kContentZOrder = 5;
constexpr int kUIZOrder = 10;
}  // namespace

void ScreenLayers::addTo(engine::Node* screen) {
    m_background = engine::Layer::create();
    m_content = engine::Layer::create();
    m_ui = engine::Layer::create();
    screen->addChild(m_background, kBackgroundZOrder);
    screen->addChild(m_content, kContentZOrder);
    screen->addChild(m_ui, kUIZOrder);
}

void ScreenLayers::addToBackground(engine::Node* node, int zOrder) {
    m_background->addChild(node, zOrder);
}

void ScreenLayers::addToContent(engine::Node* node, int zOrder) {
    m_content->addChild(node, zOrder);
}

void ScreenLayers::addToUI(engine::Node* node, int zOrder) {
    m_ui->addChild(node, zOrder);
}
