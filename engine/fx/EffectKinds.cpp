/*
 * Connects scene-file nodes to the effect classes. registerEffectKinds gives the registry two
 * factory functions; each reads string properties from a node blueprint and creates the node, or
 * warns through the blueprint and returns null.
 */
#include "engine/fx/EffectKinds.h"

#include <nlohmann/json.hpp>

#include "engine/fx/Armature.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/studio/NodeKindRegistry.h"

namespace engine {

namespace {

// Gives an empty string both for a missing key and for a value of another type, so the factories
// need no type checks of their own.
std::string stringProperty(const NodeBlueprint& blueprint, const char* key) {
    const nlohmann::json& value = blueprint.properties.value(key, nlohmann::json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

Node* createParticleNode(const NodeBlueprint& blueprint) {
    const std::string file = stringProperty(blueprint, "file");
    Node* node = file.empty() ? nullptr : ParticleSystem::createWithFile(file);
    if (!node)
        blueprint.warn("particle file \"" + file + "\" not loaded");
    return node;
}

Node* createArmatureNode(const NodeBlueprint& blueprint) {
    const std::string file = stringProperty(blueprint, "file");
    const std::string name = stringProperty(blueprint, "armature");
    Node* node = nullptr;
    // The file has to be loaded first, because Armature::create is given only the name.
    if (!file.empty() && ArmatureDataManager::getInstance()->addArmatureFileInfo(file))
        node = Armature::create(name);
    if (!node)
        blueprint.warn("armature \"" + name + "\" from \"" + file + "\" not loaded");
    return node;
}

}  // namespace

void registerEffectKinds() {
    NodeKindRegistry* registry = NodeKindRegistry::getInstance();
    registry->registerKind("Particle", createParticleNode);
    registry->registerKind("Armature", createArmatureNode);
}

}  // namespace engine
