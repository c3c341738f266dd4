#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace engine {
class EventListenerKeyboard;
class Node;
}  // namespace engine

// The back key for every screen and dialog: each press goes to the top-most registered
// handler first, and further down only while every handler above it declined.
class KeyBackEvent : public engine::Ref {
  public:
    static constexpr const char* EVENT_NAME = "onBack";

    static KeyBackEvent* getInstance();

    // `callback` answers whether it handled the press. The handler lives as long as `node`.
    void addBackEvent(std::function<bool()> callback, engine::Node* node);
    void removeEvent(engine::Node* node);

    // Whether the current back press has been handled.
    static bool onBackFalag;

  private:
    KeyBackEvent();
    void listenToKeys();

    engine::EventListenerKeyboard* m_keyListener = nullptr;  // retained for the process
};
