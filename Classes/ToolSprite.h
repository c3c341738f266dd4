#pragma once

#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vec2.h"
#include "engine/render/Sprite.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class ToolSpriteDelegate;

// A picture the player drags: an ingredient, the whisk, the cake tin, a switch. It follows the
// finger, tests its judge point (a point inside the picture) against target rectangles in the
// world and reports every phase of the touch to its owner, who decides what a drop means. It
// never moves back by itself. Each tool claims the touches that begin on it.
class ToolSprite : public engine::Sprite {
  public:
    // The second picture is shown when one is given. Null when the picture cannot be loaded.
    static ToolSprite* create(const std::string& file, const std::string& secondFile = "");
    virtual bool init(const std::string& file, const std::string& secondFile);

    void setDelegate(ToolSpriteDelegate* delegate) { m_delegate = delegate; }
    // A busy tool ignores touches; the owner switches tools off (true) and on (false).
    void cancelEvent(bool busy) { m_busy = busy; }
    bool isBusy() const { return m_busy; }
    // Whether moves of the finger move the tool.
    void setIsMove(bool follow) { m_followFinger = follow; }
    // Where the judge point lies in the picture, (0.5, 0.5) being its centre.
    void setResponsePoint(const engine::Vec2& point);
    const engine::Vec2& getResponsePoint() const { return m_responsePoint; }
    // The judge point in the world (as long as neither the tool is scaled nor its parent moved
    // or scaled since the tool entered the scene).
    engine::Vec2 getJudgePosition() const;

    // Targets are tested in the order they were added; the index is the position in that order.
    void addRect(const engine::Rect& rect) { m_rects.push_back(rect); }
    int isInRect(const engine::Vec2& point) const;
    void clearRectVector() { m_rects.clear(); }
    const std::vector<engine::Rect>& getRects() const { return m_rects; }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  private:
    using InRectReport = void (ToolSpriteDelegate::*)(ToolSprite*, engine::Touch*,
                                                      const engine::Rect&, int);
    using OutRectReport = void (ToolSpriteDelegate::*)(ToolSprite*, engine::Touch*);

    void reportWhere(engine::Touch* touch, InRectReport inRect, OutRectReport outRect);
    void resetJudgePoint();
    void takeParentOrigin();
    void registerTouches();

    ToolSpriteDelegate* m_delegate = nullptr;  // not owned
    engine::Vec2 m_judgeOffset;
    engine::Vec2 m_responsePoint;
    engine::Vec2 m_parentOrigin;
    std::vector<engine::Rect> m_rects;
    bool m_busy = false;
    bool m_followFinger = true;
    bool m_listening = false;
};
