#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;

// What a node kind's factory gets from a scene-file entry. The reader sets the common
// properties (name, geometry, colour, layout, sound, children) on the node afterwards.
struct NodeBlueprint {
    const std::string& kind;
    // The entry's "picture"; empty when it has none.
    const std::string& picture;
    // The entry's free-form "properties" object (an empty object when it has none).
    const nlohmann::json& properties;
    // For log lines: the scene file and the entry's place in it.
    const std::string& file;
    const std::string& place;

    // Logs a problem with this entry, naming the file and the place.
    void warn(const std::string& message) const;
};

// Scene-file node kinds by name. Modules add their kinds ("Button", "Particle", ...) here
// before loading scene files; "Node" and "Sprite" are always there.
class NodeKindRegistry {
  public:
    // Returns an autoreleased node, or null when the entry cannot be built (the reader then
    // skips it). Exceptions from reading the properties count as null.
    using Factory = std::function<Node*(const NodeBlueprint&)>;

    static NodeKindRegistry* getInstance();

    // A kind registered again gets the new factory.
    void registerKind(const std::string& kind, Factory factory);
    void unregisterKind(const std::string& kind);
    bool hasKind(const std::string& kind) const;
    // Null for an unknown kind or a failed factory.
    Node* create(const NodeBlueprint& blueprint) const;

  private:
    NodeKindRegistry();
    std::map<std::string, Factory> m_factories;
};

}  // namespace engine
