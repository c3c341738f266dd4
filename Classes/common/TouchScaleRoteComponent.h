#pragma once

#include <string>

#include "common/LQComponent.h"
#include "engine/math/Vec2.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The box around a piece the player placed: a touch on the piece shows it for a while, its
// top-left button removes the piece, and dragging its bottom-right button grows, shrinks and
// turns the piece about its centre. A touch on the piece's body is never claimed, so a mover
// on the same piece still drags it; the box is drawn above the piece's other children and so
// hears touches before the mover.
class TouchScaleRoteComponent : public LQComponent {
    DYN_DECLARE_CLASS(TouchScaleRoteComponent)
  public:
    ENGINE_CREATE_FUNC(TouchScaleRoteComponent)
    static constexpr float kMinScale = 0.5f;
    static constexpr float kMaxScale = 1.5f;
    static constexpr float kShownSeconds = 1.5f;
    static constexpr float kAfterLiftSeconds = 1.0f;
    static constexpr const char* kCloseName = "zoom_close";
    static constexpr const char* kScaleName = "zoom_scale";
    static constexpr const char* kRemoveEvent = "removeNode";

    ~TouchScaleRoteComponent() override;

    void setCloseButtonPath(const std::string& path);
    void setEventButtonPath(const std::string& path);
    void setUiBgPath(const std::string& path);

    void onAdd() override;
    void onRemove() override;
    void onResume() override;

    // Hides the box at once; nothing shows it again before the next touch.
    void hideUI();
    bool isShowingUI() const;

    engine::Node* getBox() const { return m_box; }
    engine::Sprite* getCloseButton() const { return m_close; }
    engine::Sprite* getScaleButton() const { return m_scale; }

    // The scale for a finger `distance` from the centre of a box whose half diagonal at scale 1
    // is `halfDiagonal`.
    static float scaleFor(float distance, float halfDiagonal);

  protected:
    engine::EventListenerTouchOneByOne* createLis() override;

  private:
    enum class Grip { None, Close, Scale };

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);

    void buildBox();
    void showFor(float seconds);
    void hideLater(float seconds);
    void setButtonsGray(bool gray);
    void removeOwner();
    // The piece's centre in its parent's space.
    engine::Vec2 ownerCentre() const;

    engine::Node* m_box = nullptr;    // retained; a child of the owner while it has one
    engine::Node* m_frame = nullptr;  // a child of the box: what shows and hides
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_close = nullptr;
    engine::Sprite* m_scale = nullptr;
    Grip m_grip = Grip::None;
};
