#pragma once

#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Containers.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Sprite;

// Pictures shown one after another, each for the same delay, the whole list `loops` times.
class Animation : public Ref {
  public:
    // Loops below 1 count as 1. Null frames are left out.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                             unsigned loops = 1);
    // Pictures through the texture cache; a file that cannot be loaded is left out (logged).
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops = 1);

    // Appends a frame, e.g. a sprite's current picture (Sprite::getSpriteFrame()).
    void addSpriteFrame(SpriteFrame* frame);
    // False (logged) when the picture cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& file);

    const Vector<SpriteFrame*>& getFrames() const { return m_frames; }
    float getDelayPerFrame() const { return m_delayPerFrame; }
    unsigned getLoops() const { return m_loops; }
    // Frames x delay x loops.
    float getDuration() const;

  private:
    Animation() = default;
    bool init(float delayPerFrame, unsigned loops);

    Vector<SpriteFrame*> m_frames;
    float m_delayPerFrame = 0.0f;
    unsigned m_loops = 1;
};

// Runs an animation on a sprite. The sprite keeps the last frame when it ends (it does not
// go back to the picture it had before), also when it is stopped inside a sequence.
class Animate : public ActionInterval {
  public:
    // Null (logged) without an animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void progress(double t) override;
    void update(float t) override { progress(t); }

    Animation* getAnimation() const { return m_animation; }

  private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);

    Animation* m_animation = nullptr;  // retained
    Sprite* m_sprite = nullptr;        // the target when it is a sprite
    long m_shownFrame = -1;            // index into the whole run, all loops together
};

}  // namespace engine
