#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/Containers.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {
class ClippingNode;
class Event;
class EventListenerTouchOneByOne;
class Image;
class Touch;
}  // namespace engine

// Food pictures that lose a bite wherever a tap ends. Under them it can show darker "inside"
// pictures, cut by a smaller bite, so every hole has a darker rim. It may also measure itself
// every 2.0 s and report how much of it is gone.
//
// The node is as large as the window, anchored at its lower-left corner; the pictures are
// centred on its origin, so the owner places the node where the food's middle should be.
class EatSprite : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(EatSprite)
    ~EatSprite() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // A food picture (null is ignored, logged).
    virtual void addSprite(engine::Sprite* sprite);
    // An inside picture, darkened to 80 % (null is ignored).
    virtual void addDownSprite(engine::Sprite* sprite);
    // The node's own measurement, scheduled every 2.0 s while its check is enabled.
    virtual void checkEatStatus(float dt);
    // The food is whole again and is measured afresh.
    virtual void reset();
    virtual bool getEnable() const { return m_enable; }
    // While false, touches take no bites and reach no touch callback.
    virtual void setEnable(bool enable) { m_enable = enable; }
    virtual bool getCheckEnable() const { return m_checkEnable; }
    // False also stops a check already scheduled.
    virtual void setCheckEnable(bool enable);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual bool onTouchBegin(engine::Touch* touch, engine::Event* event);

    // The visible pixels of a read-back picture.
    size_t calcute(engine::Image* image) const;
    // 1 - current count / whole count; 0 before the first measurement, which sets both.
    float getEatPercentage() const;
    size_t getWholeCount() const { return m_wholeCount; }
    size_t getCurrentCount() const { return m_currentCount; }
    // Called after each of the node's own checks but the first, which measures the whole.
    void setCheckCallback(std::function<void()> callback) { m_checkCallback = std::move(callback); }

    // The picture whose shape each bite cuts out of the food.
    std::string bitePicture = "eat.png";
    // The crumbs started where a bite begins.
    std::string biteParticle = "biting.plist";
    // Played when a bite is cut.
    std::string biteSound = "eat.mp3";
    // Called for every touch that reaches the node while eating is enabled, on the food or
    // beside it. It may clear itself.
    std::function<void()> touchCallback;

  private:
    engine::ClippingNode* makeClipping(int zOrder);
    void startCrumbs(const engine::Vec2& worldPoint);
    engine::Sprite* makeBite(const engine::Vec2& at, float scale);
    engine::Texture2D* biteTexture();
    void scheduleCheck();

    bool m_enable = true;
    bool m_checkEnable = true;
    engine::Vector<engine::Sprite*> m_topSprites;
    // Children; each has an empty layer as its stencil, which gets one bite picture per bite.
    engine::ClippingNode* m_topClipping = nullptr;             // shows the food pictures
    engine::ClippingNode* m_bottomClipping = nullptr;          // shows the inside pictures
    engine::EventListenerTouchOneByOne* m_listener = nullptr;  // retained
    size_t m_wholeCount = 0;
    size_t m_currentCount = 0;
    std::function<void()> m_checkCallback;
    // The bite picture's texture, or a drawn disc when the file is missing.
    engine::Retained<engine::Texture2D> m_biteTexture;
    std::string m_biteTextureFor;
    bool m_crumbsMissing = false;
};
