#pragma once

#include <string>

#include "engine/math/Geometry.h"
#include "engine/render/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

class SpriteButton;

// A piece the child put on the cake: the piece inside a square box (the model's own picture),
// a red cross at the top-left corner that takes it off and a handle at the bottom-right corner
// that grows, shrinks and turns it about its centre. Dragging anywhere else moves it, kept
// inside its limit. The box shows while the piece is handled and goes quiet a second after
// the finger lifts.
class FillMaterialModel : public engine::Sprite {
  public:
    static constexpr const char* kBoxPicture = "kelvra/ui/dec/zoombox/box.png";
    static constexpr const char* kQuietBoxPicture = "kelvra/ui/dec/zoombox/box1.png";
    static constexpr const char* kDeletePicture = "kelvra/ui/dec/zoombox/x.png";
    static constexpr const char* kHandlePicture = "kelvra/ui/dec/zoombox/Y.png";
    static constexpr const char* kDeleteName = "zoom_close";
    static constexpr const char* kHandleName = "zoom_scale";
    // The centre-to-handle distance at scale 1: half the diagonal of the 200 x 200 box.
    static constexpr float kHalfDiagonal = 141.42136f;
    static constexpr float kGrabMargin = 27.0f;
    static constexpr int kRaise = 50;
    static constexpr float kQuietAfter = 1.0f;

    enum Mode { kNone = 0, kMoving = 1, kTurning = 2, kTurningOther = 3 };

    // Null when the box picture cannot be loaded.
    static FillMaterialModel* create(const char* itemPath);
    bool init(const char* itemPath);

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void deleteSelf(engine::Ref* sender);
    // The cross stays off until the next selection.
    void setNotDeleteSelf();
    // The quiet look: no box, cross or handle.
    void updateTipsFrameStatus(float dt);
    void stopTipsFrameStatus();

    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    bool isSelected() const { return m_selected; }
    int getMode() const { return m_mode; }
    const std::string& getItemPath() const { return m_itemPath; }
    SpriteButton* getDeleteButton() const { return m_deleteButton; }
    engine::Node* getHandle() const { return m_handle; }
    engine::Sprite* getItem() const { return m_item; }

    // Where the piece's centre may go, in world coordinates; the owner may replace it.
    engine::Rect m_limitRect;

  private:
    void addParts();
    void addDeleteButton();
    void addHandle();
    void select();
    void scheduleQuietLook();
    void moveBy(const engine::Vec2& delta);
    void scaleAndTurn(engine::Touch* touch);
    void reportRelease() const;
    engine::Vec2 worldCentre() const;

    std::string m_itemPath;
    engine::EventListenerTouchOneByOne* m_listener = nullptr;  // owned by the dispatcher
    SpriteButton* m_deleteButton = nullptr;                    // children, or none
    engine::Node* m_handle = nullptr;
    engine::Sprite* m_item = nullptr;
    bool m_selected = true;
    bool m_touchEnabled = true;
    int m_mode = kNone;
    float m_startRotation = 0.0f;
};
