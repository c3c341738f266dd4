/*
 * Builds scenes and layers as nodes sized to the window as it is when init runs; nothing here
 * resizes them later, and neither init calls Node::init.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {
namespace {

void fillWindow(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace

Scene* Scene::create() {
    return createWithInit<Scene>();
}

bool Scene::init() {
    fillWindow(this);
    return true;
}

Layer* Layer::create() {
    return createWithInit<Layer>();
}

bool Layer::init() {
    fillWindow(this);
    return true;
}

}  // namespace engine
