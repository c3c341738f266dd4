#pragma once

#include <variant>

#include "engine/math/Vec2.h"

// The data of a component event: nothing, an int, a float or a 2D vector. Listeners know what
// their key carries and read it by type; asking for another type gives the fallback.
class DynAny {
  public:
    DynAny() = default;
    DynAny(int value) : m_value(value) {}
    DynAny(float value) : m_value(value) {}
    DynAny(const engine::Vec2& value) : m_value(value) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(m_value); }
    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(m_value);
    }
    template <typename T>
    T get(const T& fallback = T()) const {
        const T* value = std::get_if<T>(&m_value);
        return value ? *value : fallback;
    }

  private:
    std::variant<std::monostate, int, float, engine::Vec2> m_value;
};
