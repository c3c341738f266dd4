/*
 * Keeps one process-wide map from kind names to factories and builds nodes through it. The
 * constructor registers the two built-in kinds, so they exist from the first getInstance call;
 * create looks up the blueprint's kind and runs its factory, turning an exception into a warning
 * and null.
 */
#include "engine/studio/NodeKindRegistry.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

Node* createPlainNode(const NodeBlueprint&) {
    return Node::create();
}

// A missing picture keeps the node (its name and children matter to the screens) without it.
Node* createSprite(const NodeBlueprint& blueprint) {
    // An entry that names no picture gets an empty sprite without a warning.
    if (blueprint.picture.empty())
        return Sprite::create();
    if (Sprite* sprite = Sprite::create(blueprint.picture))
        return sprite;
    blueprint.warn("missing picture '" + blueprint.picture + "'; the sprite is left empty");
    return Sprite::create();
}

}  // namespace

void NodeBlueprint::warn(const std::string& message) const {
    logTagged(LogPriority::Warn, "studio", "%s: %s: %s", file.c_str(), place.c_str(),
              message.c_str());
}

NodeKindRegistry* NodeKindRegistry::getInstance() {
    static NodeKindRegistry instance;
    return &instance;
}

NodeKindRegistry::NodeKindRegistry() {
    registerKind("Node", createPlainNode);
    registerKind("Sprite", createSprite);
}

void NodeKindRegistry::registerKind(const std::string& kind, Factory factory) {
    m_factories[kind] = std::move(factory);
}

void NodeKindRegistry::unregisterKind(const std::string& kind) {
    m_factories.erase(kind);
}

bool NodeKindRegistry::hasKind(const std::string& kind) const {
    return m_factories.count(kind) != 0;
}

// An unknown kind gives null without a log line, while a throwing factory is logged here; callers
// that must tell them apart ask hasKind first.
Node* NodeKindRegistry::create(const NodeBlueprint& blueprint) const {
    auto it = m_factories.find(blueprint.kind);
    if (it == m_factories.end())
        return nullptr;
    try {
        return it->second(blueprint);
    } catch (const std::exception& error) {
        blueprint.warn("kind '" + blueprint.kind + "' failed: " + error.what());
        return nullptr;
    }
}

}  // namespace engine
