#pragma once

#include <cstdint>
#include <utility>

#include <GLES2/gl2.h>

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

// One vertex as the renderer uploads it: world (design-unit) position, premultiplied colour,
// texture coordinate (t = 0 is the picture's top row).
struct V3F_C4B_T2F {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0.0f, v = 0.0f;
};

// Corners in the order bottom-left, bottom-right, top-left, top-right.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F bl, br, tl, tr;
};

// A node's displayed colour and opacity as a premultiplied vertex colour.
inline Color4B premultipliedColor(const Color3B& color, uint8_t opacity) {
    auto scale = [opacity](uint8_t channel) {
        return static_cast<uint8_t>((unsigned{channel} * opacity + 127) / 255);
    };
    return Color4B(scale(color.r), scale(color.g), scale(color.b), opacity);
}

// An axis-aligned quad over `rect` with one colour; (u0, v0) is the texture coordinate of the
// top-left corner and (u1, v1) of the bottom-right one.
inline V3F_C4B_T2F_Quad makeRectQuad(const Rect& rect, const Color4B& color, float u0, float v0,
                                     float u1, float v1) {
    auto vertex = [&color](float x, float y, float u, float v) {
        return V3F_C4B_T2F{x, y, 0.0f, color.r, color.g, color.b, color.a, u, v};
    };
    return {vertex(rect.getMinX(), rect.getMinY(), u0, v1),
            vertex(rect.getMaxX(), rect.getMinY(), u1, v1),
            vertex(rect.getMinX(), rect.getMaxY(), u0, v0),
            vertex(rect.getMaxX(), rect.getMaxY(), u1, v0)};
}

struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }

    // Source-over for premultiplied colours: what every textured node uses by default.
    static const BlendFunc ALPHA_PREMULTIPLIED;
    // Source-over for straight colours.
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    // Overwrites the destination (no blending).
    static const BlendFunc DISABLE;
};
inline const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
inline const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
inline const BlendFunc BlendFunc::ADDITIVE{GL_SRC_ALPHA, GL_ONE};
inline const BlendFunc BlendFunc::DISABLE{GL_ONE, GL_ZERO};

// Holds one reference to an engine object for as long as it lives.
template <typename T>
class Retained {
  public:
    Retained() = default;
    explicit Retained(T* object) : m_object(object) {
        if (m_object)
            m_object->retain();
    }
    Retained(const Retained& other) : Retained(other.m_object) {}
    Retained(Retained&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    Retained& operator=(Retained other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~Retained() {
        if (m_object)
            m_object->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

  private:
    T* m_object = nullptr;
};

}  // namespace engine
