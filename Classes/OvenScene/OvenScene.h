#pragma once

#include <string>

#include "GameBaseScene.h"
#include "ToolSprite.h"
#include "ToolSpriteDelegate.h"
#include "engine/math/Geometry.h"

namespace engine {
class Sprite;
}  // namespace engine

// The third cake screen: the batter arrives in its tin, the child slides the tin into the open
// oven, the door shuts, a press on the oven's light bakes the cake for six seconds while the fire
// flickers, a second press opens the door and the baked cake comes out with a burst of stars;
// two seconds later the cake goes on to be decorated.
class OvenScene : public GameBaseScene, public ToolSpriteDelegate {
  public:
    static constexpr int kOvenTag = 101;
    static constexpr int kMouldTag = 200;
    static constexpr int kMouldInOvenTag = 103;
    static constexpr int kLightTag = 300;
    static constexpr int kDoorTag = 100;
    static constexpr int kGlowTag = 444;
    static constexpr int kFireTag = 333;
    static constexpr int kBakeTicks = 6;

    ENGINE_CREATE_FUNC(OvenScene)
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The tin flies in from below the right edge and comes to rest on the counter.
    void showCake();
    // The finger that slides from `from` to the oven, over and over; it switches the tin on.
    void showHand(const engine::Vec2& from);
    // The finger that taps at the light; it switches the light on.
    void showHand3();
    // One second of baking.
    void startOven(float delta);

    void onTouchDown(ToolSprite* tool, engine::Touch* touch) override;
    void onTouchMoveInRect(ToolSprite* tool, engine::Touch* touch, const engine::Rect& rect,
                           int index) override;

    // No to either start-over question lets a hand-over that waited for the answer go on; yes
    // goes home after a fade.
    void onNegativeClick(void* userData) override;
    void onPositiveClick(void* userData) override;
    void nextStep() override;

    const engine::Rect& getOvenRect() const { return m_ovenRect; }
    engine::Sprite* getOven() const { return m_oven; }
    ToolSprite* getDoor() const { return m_door; }
    ToolSprite* getLight() const { return m_light; }
    ToolSprite* getMould() const { return m_mould; }
    engine::Sprite* getCake() const { return m_cake; }
    engine::Sprite* getHint() const { return m_hint; }
    bool isNotYetBaked() const { return m_notYetBaked; }
    int getTicks() const { return m_ticks; }

  private:
    void initUI();
    void openDoor();
    void putMouldIntoOven();
    void closeDoor();
    void pressLight();
    void startBaking();
    void finishBaking();
    void takeCakeOut();
    void showBakedCake();
    void handOverToDecoration();
    void removeHint();
    // What the glow, the fire and the light's finger hang on: the door, or the oven without it.
    engine::Node* doorOrOven() const;
    std::string cakePicture(int stage) const;

    engine::Sprite* m_holder = nullptr;  // children, or of their children
    engine::Sprite* m_oven = nullptr;
    ToolSprite* m_door = nullptr;
    ToolSprite* m_light = nullptr;
    ToolSprite* m_mould = nullptr;
    engine::Sprite* m_cake = nullptr;
    engine::Sprite* m_hint = nullptr;
    engine::Rect m_ovenRect;
    bool m_notYetBaked = true;
    // The cake was ready to go on while a question was open.
    bool m_handOverWaiting = false;
    int m_ticks = 0;
};
