#pragma once

#include <string>

namespace engine {

class Node;
class Touch;

// What the dispatcher hands to listeners. Events live on the sender's stack for one dispatch.
class Event {
  public:
    enum class Type { Touch, Keyboard, Custom };

    virtual ~Event() = default;
    Type getType() const { return m_type; }
    // The node of the scene-graph listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return m_currentTarget; }

  protected:
    explicit Event(Type type) : m_type(type) {}

  private:
    friend class EventDispatcher;
    Type m_type;
    Node* m_currentTarget = nullptr;
};

class EventTouch : public Event {
  public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch) : Event(Type::Touch), m_code(code), m_touch(touch) {}
    EventCode getEventCode() const { return m_code; }
    Touch* getTouch() const { return m_touch; }

  private:
    EventCode m_code;
    Touch* m_touch;
};

// Only the back key matters to the game; desktop Escape stands in for the phone's back key.
enum class KeyCode { KEY_NONE, KEY_ESCAPE, KEY_BACK };

inline bool isBackKey(KeyCode code) {
    return code == KeyCode::KEY_ESCAPE || code == KeyCode::KEY_BACK;
}

class EventKeyboard : public Event {
  public:
    EventKeyboard(KeyCode code, bool pressed)
        : Event(Type::Keyboard), m_keyCode(code), m_pressed(pressed) {}
    KeyCode getKeyCode() const { return m_keyCode; }
    bool isPressed() const { return m_pressed; }

  private:
    KeyCode m_keyCode;
    bool m_pressed;
};

class EventCustom : public Event {
  public:
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : Event(Type::Custom), m_eventName(std::move(eventName)), m_userData(userData) {}
    const std::string& getEventName() const { return m_eventName; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

  private:
    std::string m_eventName;
    void* m_userData;
};

}  // namespace engine
