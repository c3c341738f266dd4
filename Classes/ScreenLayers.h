#pragma once

namespace engine {
class Layer;
class Node;
}  // namespace engine

// The three stacked layers of a cake screen: the background at the bottom, the content above
// it and the interface on top.
class ScreenLayers {
  public:
    // Creates the three as children of `screen`.
    void addTo(engine::Node* screen);

    void addToBackground(engine::Node* node, int zOrder);
    void addToContent(engine::Node* node, int zOrder);
    void addToUI(engine::Node* node, int zOrder);

  private:
    engine::Layer* m_background = nullptr;  // children of the screen
    engine::Layer* m_content = nullptr;
    engine::Layer* m_ui = nullptr;
};
