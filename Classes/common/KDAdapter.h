#pragma once

#include "engine/base/Ref.h"

namespace engine {
class MenuItem;
class Node;
}  // namespace engine

// Serves the items of a KDGridView by index, as menu items, and tells it their cell size.
class KDAdapter : public engine::Ref {
  public:
    ~KDAdapter() override = default;

    virtual int getCount() const = 0;
    virtual bool isEmpty() const = 0;
    virtual float getItemWidth() const = 0;
    virtual float getItemHeight() const = 0;
    // The view of item `index`; the grid passes no view to reuse and its menu as the parent.
    virtual engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) = 0;
};
