/*
 * Holds picture sequences and the action that plays them on a sprite. An Animation collects frames
 * with one delay and a loop count; an Animate retains it and takes its length as the action's
 * duration. While the action runs, progress() turns the elapsed share of the whole run, all loops
 * included, into a frame index and changes the sprite only when that index changes.
 */
#include "engine/fx/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace engine {

// --- Animation ---------------------------------------------------------------------------------

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame,
                             unsigned loops) {
    auto* animation = new Animation();
    animation->init(delayPerFrame, loops);
    animation->autorelease();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    return animation;
}

Animation* Animation::createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      unsigned loops) {
    Animation* animation = create({}, delayPerFrame, loops);
    for (const std::string& file : files)
        animation->addSpriteFrameWithFile(file);
    return animation;
}

bool Animation::init(float delayPerFrame, unsigned loops) {
    m_delayPerFrame = std::max(0.0f, delayPerFrame);
    m_loops = std::max(1u, loops);
    return true;
}

// Null is dropped here, so the list never holds one and progress() can use its frames unchecked.
void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame)
        m_frames.pushBack(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& file) {
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(file));
    if (!frame) {
        logTagged(LogPriority::Warn, "animation", "frame \"%s\" left out: picture not loaded",
                  file.c_str());
        return false;
    }
    addSpriteFrame(frame);
    return true;
}

float Animation::getDuration() const {
    // 4 frames of 0.1 s played twice last 0.8 s.
    return float(m_frames.size()) * m_delayPerFrame * float(m_loops);
}

// --- Animate -----------------------------------------------------------------------------------

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logTagged(LogPriority::Warn, "animation", "Animate without an animation");
        return nullptr;
    }
    auto* animate = new Animate();
    animate->initWithAnimation(animation);
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    releaseAndNull(m_animation);
}

bool Animate::initWithAnimation(Animation* animation) {
    // The length is read once, so frames added to the animation later are shown faster instead of
    // making this action longer.
    ActionInterval::initWithDuration(animation->getDuration());
    assignRetained(m_animation, animation);
    return true;
}

Animate* Animate::clone() const {
    // The copy shares the animation and reads its duration anew.
    return create(m_animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    if (!m_sprite)
        logTagged(LogPriority::Warn, "animation", "Animate runs on \"%s\", which is no sprite",
                  target ? target->getName().c_str() : "");
    // No index equals -1, so the first progress() of a run sets a picture even when the action is
    // reused.
    m_shownFrame = -1;
}

void Animate::progress(double t) {
    // An empty animation must stop here: the clamp and the modulo below need at least one frame.
    const size_t frameCount = m_animation->getFrames().size();
    if (!m_sprite || frameCount == 0)
        return;
    // With 4 frames and 2 loops this is 8: t = 0.5 gives index 4, the first picture again, and t =
    // 1 gives 8, clamped to 7, the last picture.
    const long runFrames = long(frameCount * m_animation->getLoops());
    // A frame starts exactly on its delay boundary despite rounding in the summed steps.
    const long index =
        std::clamp(long(std::floor(t * double(runFrames) + 1e-6)), 0L, runFrames - 1);
    if (index == m_shownFrame)
        return;
    m_shownFrame = index;
    m_sprite->setSpriteFrame(m_animation->getFrames().at(size_t(index) % frameCount));
}

}  // namespace engine
