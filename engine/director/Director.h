#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// The frame loop and the scene stack. One per process.
class Director {
  public:
    static Director* getInstance();

    // --- Services ------------------------------------------------------------------------
    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }
    Renderer* getRenderer() const { return m_renderer; }
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }

    // --- View and sizes -------------------------------------------------------------------
    GLView* getOpenGLView() const { return m_view; }
    void setOpenGLView(GLView* view);
    // Frame (device) size in pixels.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }
    // In design units.
    const Size& getWinSize() const { return m_winSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design unit, x and y.
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Frame pixel (bottom-left origin) where design (0, 0) lands.
    const Vec2& getViewportOrigin() const { return m_viewportOrigin; }
    // Frame pixel (top-left origin, y down) to design coordinates (bottom-left, y up).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;

    void setAnimationInterval(float seconds) { m_animationInterval = seconds; }
    float getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }

    // --- Scene stack ------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return m_runningScene; }
    size_t getSceneStackSize() const { return m_sceneStack.size(); }
    // Bottom first.
    const std::vector<Scene*>& getSceneStack() const { return m_sceneStack; }
    bool isSceneOnStack(const Scene* scene) const;

    // --- Frame loop ---------------------------------------------------------------------------
    // One frame: set the next scene, timers, actions, draw (unless told not to), drain the pool.
    void mainLoop(float dt, bool drawFrame = true);
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Game time since start, in seconds.
    double getTotalTime() const { return m_totalTime; }
    unsigned getTotalFrames() const { return m_totalFrames; }
    // Draws whatever is queued at once (off-screen targets complete before it returns).
    void flushRenderer();

    // Called when the running scene changes (screen tracing); null to stop. A transition is not
    // a screen: its incoming scene is reported when it takes over.
    void setSceneChangeObserver(std::function<void(Scene*)> observer) {
        m_sceneChangeObserver = std::move(observer);
    }

    // True while a transition scene is on screen; touches reach no screen then.
    bool isInTransition() const;
    // Called by a transition when it is done: `inScene` takes its place on the stack and on
    // screen, and the transition is released.
    void finishTransition(TransitionScene* transition, Scene* inScene);

    // Tears the scene stack down (tests and process end).
    void reset();

  private:
    Director();
    void setNextScene();
    void dropTopScene();
    void notifySceneChange();
    bool isUsableSize(const Size& size, const char* what) const;
    void drawScene();
    void updateWinSize();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    Renderer* m_renderer = nullptr;
    GLView* m_view = nullptr;

    Size m_frameSize{640, 960};
    Size m_designSize{640, 960};
    Size m_winSize{640, 960};
    ResolutionPolicy m_policy = ResolutionPolicy::ShowAll;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    Vec2 m_viewportOrigin;  // pixels, where design (0,0) maps

    float m_animationInterval = 1.0f / 60.0f;
    bool m_displayStats = false;
    bool m_animating = true;
    double m_totalTime = 0.0;
    unsigned m_totalFrames = 0;

    std::vector<Scene*> m_sceneStack;  // retained
    Scene* m_runningScene = nullptr;   // retained
    Scene* m_nextScene = nullptr;      // not retained (on the stack)
    std::function<void(Scene*)> m_sceneChangeObserver;
};

}  // namespace engine
