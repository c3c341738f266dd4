/*
 * Turns layout rules and a parent's size into a node's content size and position.
 * LayoutComponent::apply runs both axes through the same helpers: the size first, then the extent
 * that size covers once scaled, then the position. layoutNode applies a node's own rules before
 * passing its content size to its children, so sizes flow down the tree in one pass. A node
 * without the component keeps its size and position, but its children are still visited.
 */
#include "engine/studio/StudioLayout.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// The node's extent on one axis and the share of it that lies before the position (the anchor
// share, mirrored for a flipped node).
struct AxisExtent {
    float length = 0.0f;
    float beforePosition = 0.0f;
};

// A flipped node swaps the sides of its anchor: length 100, scale -2 and anchor 0.25 give a length
// of 200 with 150 of it before the position.
AxisExtent extentOf(float contentLength, float scale, float anchor, bool anchorIgnored) {
    float share = anchorIgnored ? 0.0f : (scale < 0.0f ? 1.0f - anchor : anchor);
    float length = contentLength * std::fabs(scale);
    return {length, length * share};
}

// Position on one axis for a node pinned to the low edge, the high edge or the centre.
enum class Pin { None, Low, High, Centre };

// Finds the low edge of the scaled box, then adds beforePosition to reach the node's position.
// With a parent of 400, margins of 10, length 100 and 50 before the position, Low gives 60, High
// 340 and Centre 200.
float pinnedPosition(Pin pin, float parentLength, float lowMargin, float highMargin,
                     const AxisExtent& extent) {
    switch (pin) {
        case Pin::Low:
            return lowMargin + extent.beforePosition;
        case Pin::High:
            return parentLength - highMargin - extent.length + extent.beforePosition;
        case Pin::Centre:
            return (parentLength - extent.length) / 2.0f + extent.beforePosition;
        case Pin::None:
            break;
    }
    return 0.0f;
}

Pin pinOf(HorizontalEdge edge) {
    switch (edge) {
        case HorizontalEdge::Left:
            return Pin::Low;
        case HorizontalEdge::Right:
            return Pin::High;
        case HorizontalEdge::Centre:
            return Pin::Centre;
        case HorizontalEdge::None:
            break;
    }
    return Pin::None;
}

Pin pinOf(VerticalEdge edge) {
    switch (edge) {
        case VerticalEdge::Bottom:
            return Pin::Low;
        case VerticalEdge::Top:
            return Pin::High;
        case VerticalEdge::Centre:
            return Pin::Centre;
        case VerticalEdge::None:
            break;
    }
    return Pin::None;
}

float axisLength(float current, float parentLength, const std::optional<float>& percent,
                 bool stretch, float lowMargin, float highMargin) {
    // Margins that exceed the parent give 0, not a negative length: a parent of 100 with margins
    // of 60 and 60 would otherwise give -20.
    if (stretch)
        return std::fmax(0.0f, parentLength - lowMargin - highMargin);
    if (percent)
        return parentLength * *percent;
    return current;
}

float axisPosition(float current, float parentLength, Pin pin, const std::optional<float>& percent,
                   float lowMargin, float highMargin, const AxisExtent& extent) {
    if (pin != Pin::None)
        return pinnedPosition(pin, parentLength, lowMargin, highMargin, extent);
    // A percentage places the anchor point itself, so neither the margins nor the extent count
    // here.
    if (percent)
        return parentLength * *percent;
    return current;
}

}  // namespace

LayoutComponent* LayoutComponent::create(const LayoutRules& rules) {
    return createWithInit<LayoutComponent>(rules);
}

bool LayoutComponent::init(const LayoutRules& rules) {
    // layoutNode looks the component up by this name.
    setName(NAME);
    m_rules = rules;
    return true;
}

void LayoutComponent::apply(const Size& parentSize) const {
    Node* node = getOwner();
    if (!node)
        return;
    const LayoutRules& r = m_rules;
    Size size = node->getContentSize();
    size.width = axisLength(size.width, parentSize.width, r.percentWidth, r.stretchWidth,
                            r.marginLeft, r.marginRight);
    size.height = axisLength(size.height, parentSize.height, r.percentHeight, r.stretchHeight,
                             r.marginBottom, r.marginTop);
    node->setContentSize(size);

    bool anchorIgnored = node->isIgnoreAnchorPointForPosition();
    const Vec2& anchor = node->getAnchorPoint();
    // Built from the new size, so a node that is both resized and pinned lines up by its final
    // length.
    AxisExtent xExtent = extentOf(size.width, node->getScaleX(), anchor.x, anchorIgnored);
    AxisExtent yExtent = extentOf(size.height, node->getScaleY(), anchor.y, anchorIgnored);
    Vec2 position = node->getPosition();
    position.x = axisPosition(position.x, parentSize.width, pinOf(r.horizontal), r.percentX,
                              r.marginLeft, r.marginRight, xExtent);
    position.y = axisPosition(position.y, parentSize.height, pinOf(r.vertical), r.percentY,
                              r.marginBottom, r.marginTop, yExtent);
    node->setPosition(position);
}

void layoutChildren(Node* node) {
    if (!node)
        return;
    for (Node* child : node->getChildren())
        layoutNode(child, node->getContentSize());
}

void layoutNode(Node* node, const Size& parentSize) {
    if (!node)
        return;
    // The cast gives null for a missing component or one of another type, and the node's own
    // layout is then skipped.
    if (auto* layout = dynamic_cast<LayoutComponent*>(node->getComponent(LayoutComponent::NAME)))
        layout->apply(parentSize);
    layoutChildren(node);
}

}  // namespace engine
