#pragma once

#include <optional>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace engine {

class Node;

enum class HorizontalEdge { None, Left, Right, Centre };
enum class VerticalEdge { None, Bottom, Top, Centre };

// Where a node sits and how big it is relative to its parent's content size. Size rules come
// first (stretch wins over a percentage), then position rules (an edge wins over a percentage).
// Margins are in points from the pinned edge; a centred node ignores them.
struct LayoutRules {
    HorizontalEdge horizontal = HorizontalEdge::None;
    VerticalEdge vertical = VerticalEdge::None;
    float marginLeft = 0.0f;
    float marginRight = 0.0f;
    float marginTop = 0.0f;
    float marginBottom = 0.0f;
    // Fractions of the parent's width and height.
    std::optional<float> percentX, percentY;
    std::optional<float> percentWidth, percentHeight;
    // The parent's extent minus both margins of that axis.
    bool stretchWidth = false;
    bool stretchHeight = false;
};

// Carries a node's layout rules; the reader attaches it to every node whose file entry has them.
class LayoutComponent : public Component {
  public:
    static constexpr const char* NAME = "StudioLayout";

    static LayoutComponent* create(const LayoutRules& rules);
    bool init(const LayoutRules& rules);

    const LayoutRules& getRules() const { return m_rules; }
    void setRules(const LayoutRules& rules) { m_rules = rules; }
    // Applies the rules to the owner for a parent of `parentSize`.
    void apply(const Size& parentSize) const;

    LayoutComponent() = default;

  private:
    LayoutRules m_rules;
};

// The layout pass: every node below `node` that has rules is placed relative to its parent's
// content size, parents before children, so a stretched panel passes its new size down. Run it
// again after resizing any node.
void layoutChildren(Node* node);

// Applies `node`'s own rules for a parent of `parentSize`, then lays out its children.
void layoutNode(Node* node, const Size& parentSize);

}  // namespace engine
