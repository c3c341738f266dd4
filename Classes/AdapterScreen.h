#pragma once

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// How a coordinate handed to setExactPosition is measured. Flags, so one value can carry a
// horizontal and a vertical meaning; the first flag present in the order of the values wins.
enum BorderType : int {
    Centered = 1,  // in the design frame, moved by the offset of the extra screen room
    Left = 2,      // from the visible left edge
    Right = 4,     // from the visible right edge, towards the left
    Top = 8,       // from the visible top edge, downwards
    Bottom = 16,   // from the visible bottom edge
};

// Fits the 640 x 960 design frame onto any screen without black bars: the longer screen side
// gets extra design units, and screens place nodes in the design frame or against an edge.
class AdapterScreen {
  public:
    static AdapterScreen* getInstance();

    void setUpScreenAdapter(float designWidth, float designHeight);
    static float getRealDesignScale() { return s_realDesignScale; }

    void setExactPosition(engine::Node* node, float x, float y, const engine::Vec2& anchor,
                          BorderType horizontal, BorderType vertical) const;
    // A design-frame point in screen coordinates.
    engine::Vec2 getExactPostion(const engine::Vec2& point) const;
    static engine::Vec2 getCenterFromNode(const engine::Node* node, int x, int y);

    float getOffsetX() const { return m_offsetX; }
    float getOffsetY() const { return m_offsetY; }

  private:
    AdapterScreen() = default;

    float exactX(float x, int flags) const;
    float exactY(float y, int flags) const;

    float m_offsetX = 0.0f;
    float m_offsetY = 0.0f;
    static float s_realDesignScale;
};
