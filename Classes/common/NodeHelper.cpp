/*
 * Stateless helpers that convert points between local, parent and world space, move a node to
 * another parent, load a sprite without the texture cache and walk a subtree. World results come
 * from the node's own transform, so they reflect where it stands at the time of the call.
 */
#include "common/NodeHelper.h"

#include "engine/base/Containers.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

Vec2 NodeHelper::getNodeCenterLocal(Node* node) {
    if (!node)
        return Vec2(0, 0);
    const Size& size = node->getContentSize();
    return Vec2(size.width * 0.5f, size.height * 0.5f);
}

Vec2 NodeHelper::getNodeCenterWorld(Node* node) {
    return node->convertToWorldSpace(getNodeCenterLocal(node));
}

Rect NodeHelper::getNodeRectInWorld(Node* node) {
    return Rect(node->convertToWorldSpace(Vec2(0, 0)), node->getContentSize());
}

void NodeHelper::reAddNode(Node* node, Node* newParent) {
    // A node's position refers to its anchor point, or to its lower-left corner when the anchor is
    // ignored, so that is the point to carry over. A 100 by 40 node anchored at its centre gives
    // (50, 20).
    Vec2 local =
        node->isIgnoreAnchorPointForPosition() ? Vec2(0, 0) : node->getAnchorPointInPoints();
    // Taken before the removal, while the old parents still count in the transform.
    Vec2 world = node->convertToWorldSpace(local);
    // The old parent may hold the last reference; without this one the removal could destroy the
    // node before addChild().
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->setPosition(newParent->convertToNodeSpace(world));
    newParent->addChild(node);
    node->release();
}

Sprite* NodeHelper::spriteCreateWithNoCache(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("spriteCreateWithNoCache: no picture at %s", path.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithFile(fullPath);
    return texture ? Sprite::createWithTexture(texture) : nullptr;
}

bool NodeHelper::isStillOnScreen(const Node* node) {
    const Scene* scene = node->getScene();
    const Director* director = Director::getInstance();
    return node->isRunning() && scene && director->getRunningScene() == scene &&
           director->isSceneOnStack(scene);
}

void NodeHelper::visitAllNode(Node* node, const std::function<void(Node*)>& visitor) {
    if (!node)
        return;
    // The child list is read after this call, so children the visitor adds to this node are
    // visited too.
    visitor(node);
    // The copy retains the children, so one the visitor removes stays alive until its turn.
    Vector<Node*> children = node->getChildren();
    for (Node* child : children)
        visitAllNode(child, visitor);
}

engine::Vec2 NodeHelper::visibleCentreIn(engine::Node* parent) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(visible.width * 0.5f, visible.height * 0.5f);
    return parent ? parent->convertToNodeSpace(centre) : centre;
}
