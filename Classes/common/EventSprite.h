#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace KDS {

class MyScollView;

// One picture item of a list. The list hands it what the finger does: a tap, or a pull out of
// the list, which a plain item ignores and a draggable one follows. It may hold children (a
// selection frame behind it, say).
class EventSprite : public engine::Sprite {
  public:
    // An empty item (logged) when the picture does not load, so the later items keep their
    // numbers.
    static EventSprite* create(const std::string& file);
    using Sprite::init;
    bool init(const std::string& file);

    // False while the item cannot be touched (on its way home, say).
    virtual bool takesTouches() const { return true; }
    // The finger lifted before the list decided between a scroll and a pull.
    virtual void tapped(MyScollView* list);
    // A pull that began at `touchStart` (world) and has the finger at `finger` now.
    virtual void pullStarted(const engine::Vec2& /*touchStart*/, const engine::Vec2& /*finger*/) {}
    virtual void pullMoved(const engine::Vec2& /*finger*/) {}
    virtual void pullEnded(MyScollView* /*list*/) {}
    virtual void pullCancelled() {}

    // The list leaves out items that lie outside its view.
    void setCulled(bool culled) { m_culled = culled; }
    bool isCulled() const { return m_culled; }
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform) override;

  private:
    bool m_culled = false;
};

}  // namespace KDS
