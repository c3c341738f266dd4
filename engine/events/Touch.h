#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// The one finger the game follows, in design (world) coordinates.
class Touch {
  public:
    // A new finger comes down: start, previous and current location coincide.
    void begin(const Vec2& point) { m_start = m_previous = m_location = point; }
    void moveTo(const Vec2& point) {
        m_previous = m_location;
        m_location = point;
    }

    const Vec2& getLocation() const { return m_location; }
    const Vec2& getPreviousLocation() const { return m_previous; }
    const Vec2& getStartLocation() const { return m_start; }
    // Movement since the previous event.
    Vec2 getDelta() const { return m_location - m_previous; }

  private:
    Vec2 m_start;
    Vec2 m_previous;
    Vec2 m_location;
};

}  // namespace engine
