/*
 * Holds colours as plain values, either in bytes from 0 to 255 or in floats where 1.0 is full
 * strength. Byte colours widen from three channels to four by adding an alpha, and from four bytes
 * to floats by division; no conversion leads back. A default-constructed colour is opaque white in
 * each type.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t rIn, uint8_t gIn, uint8_t bIn) : r(rIn), g(gIn), b(bIn) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Declared here and defined below the struct, because a constexpr member of the type itself
    // needs the type to be complete.
    static const Color3B WHITE, BLACK, GRAY, RED, GREEN, BLUE, YELLOW, ORANGE, MAGENTA;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t rIn, uint8_t gIn, uint8_t bIn, uint8_t aIn)
        : r(rIn), g(gIn), b(bIn), a(aIn) {}
    constexpr Color4B(const Color3B& c, uint8_t aIn) : r(c.r), g(c.g), b(c.b), a(aIn) {}
    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    static const Color4B WHITE, BLACK, TRANSPARENT;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

// Channels are stored as given, without clamping, so values outside 0..1 survive.
struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    constexpr Color4F() = default;
    constexpr Color4F(float rIn, float gIn, float bIn, float aIn)
        : r(rIn), g(gIn), b(bIn), a(aIn) {}
    // Explicit, so a byte colour never turns into floats unnoticed. A byte of 255 becomes exactly
    // 1.0 and 0 stays 0.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
};

}  // namespace engine
