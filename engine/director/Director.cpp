/*
 * Runs the frame loop, keeps the scene stack and maps the device frame to design coordinates.
 * Stack calls change the stack at once but only note the scene to show next; the main loop makes
 * the switch after the updates and before drawing. The stack holds one reference per slot and
 * m_runningScene holds another, so a scene taken off the stack lives on until the switch.
 * m_nextScene holds none and relies on the stack.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Transition.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during process exit still reach the services.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {}

// --- Sizes ---------------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    m_view = view;
}

void Director::setFrameSize(const Size& pixels) {
    if (!isUsableSize(pixels, "frame size"))
        return;
    m_frameSize = pixels;
    updateWinSize();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!isUsableSize(Size(width, height), "design resolution"))
        return;
    m_designSize = Size(width, height);
    m_policy = policy;
    updateWinSize();
}

// Sizes are used as divisors later, so zero and negative ones are turned away and the previous
// size stays in force.
bool Director::isUsableSize(const Size& size, const char* what) const {
    if (size.width > 0 && size.height > 0)
        return true;
    logTagged(LogPriority::Warn, "engine", "%s %gx%g is empty; keeping the window at %gx%g", what,
              size.width, size.height, m_winSize.width, m_winSize.height);
    return false;
}

// ExactFit scales each axis on its own; the other policies use one scale for both. For a 1000x600
// frame and a 400x300 design the ratios are 2.5 and 2: NoBorder takes 2.5 and runs over the top
// and bottom, ShowAll takes 2 and leaves 100 pixels free on each side.
void Director::updateWinSize() {
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
        case ResolutionPolicy::ExactFit:
            break;
        case ResolutionPolicy::NoBorder:
            sx = sy = std::max(sx, sy);
            break;
        case ResolutionPolicy::ShowAll:
            sx = sy = std::min(sx, sy);
            break;
        // Keeps the design height and lets the width follow the frame: in the same example 1000 /
        // 2 = 500. Overwriting the stored width does no harm to later calls under this policy,
        // since they discard the scale taken from it.
        case ResolutionPolicy::FixedHeight:
            sx = sy;
            m_designSize.width = m_frameSize.width / sx;
            break;
        // The same with the axes exchanged: scale 2.5 and height 600 / 2.5 = 240.
        case ResolutionPolicy::FixedWidth:
            sy = sx;
            m_designSize.height = m_frameSize.height / sy;
            break;
    }
    m_scaleX = sx;
    m_scaleY = sy;
    m_winSize = m_designSize;
    // Centre the design frame in the device frame (negative origin under NoBorder).
    m_viewportOrigin = Vec2((m_frameSize.width - m_designSize.width * sx) / 2.0f,
                            (m_frameSize.height - m_designSize.height * sy) / 2.0f);
}

Size Director::getVisibleSize() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        // Under NoBorder part of the design lies outside the frame: 1000x600 at scale 2.5 shows
        // 400x240 of a 400x300 design, and its visible origin is then (0, 30).
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    }
    return m_winSize;
}

Vec2 Director::getVisibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        Size visible = getVisibleSize();
        return Vec2((m_winSize.width - visible.width) / 2.0f,
                    (m_winSize.height - visible.height) / 2.0f);
    }
    return Vec2::ZERO;
}

// Undoes the viewport offset and the scale, then flips y, because frame pixels count from the top
// and design units from the bottom. Under ShowAll in the example above, pixel (100, 0) becomes (0,
// 300).
Vec2 Director::convertFrameToDesign(const Vec2& pixel) const {
    float x = (pixel.x - m_viewportOrigin.x) / m_scaleX;
    float yFromTop = (pixel.y - m_viewportOrigin.y) / m_scaleY;
    return Vec2(x, m_designSize.height - yFromTop);
}

// --- Scene stack ---------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        logTagged(LogPriority::Error, "engine", "runWithScene: null scene");
        return;
    }
    if (!m_sceneStack.empty()) {
        logTagged(LogPriority::Warn, "engine", "runWithScene: a scene already runs; replacing");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logTagged(LogPriority::Error, "engine", "replaceScene: null scene");
        return;
    }
    if (m_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    Scene* replaced = m_sceneStack.back();
    // Retained before the old occupant is released, so that replacing a scene by itself doesn't
    // destroy it.
    scene->retain();
    m_sceneStack.back() = scene;
    m_nextScene = scene;
    // The scene on screen leaves at the switch; one below it (after popToRootScene) has had
    // its exit callbacks already.
    if (replaced != m_runningScene && replaced != scene)
        replaced->cleanup();
    replaced->release();
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        logTagged(LogPriority::Error, "engine", "pushScene: null scene");
        return;
    }
    // This reference belongs to the stack slot; the caller keeps its own.
    scene->retain();
    m_sceneStack.push_back(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_sceneStack.size() < 2) {
        logTagged(LogPriority::Warn, "engine",
                  "popScene: nothing under the running scene; ignored");
        return;
    }
    dropTopScene();
    // A push and a pop within one frame bring this back to the running scene, and setNextScene()
    // then does nothing.
    m_nextScene = m_sceneStack.back();
}

void Director::popToRootScene() {
    if (m_sceneStack.empty())
        return;
    while (m_sceneStack.size() > 1)
        dropTopScene();
    m_nextScene = m_sceneStack.back();
}

void Director::dropTopScene() {
    Scene* top = m_sceneStack.back();
    m_sceneStack.pop_back();
    // The scene on screen leaves at the switch; the ones under it are off stage already.
    if (top != m_runningScene)
        top->cleanup();
    top->release();
}

// Must only be called with a request pending, as mainLoop() ensures.
void Director::setNextScene() {
    Scene* next = m_nextScene;
    // Cleared before any callback runs, so a scene change requested from onEnter() is kept for the
    // next frame.
    m_nextScene = nullptr;
    if (next == m_runningScene)
        return;
    auto* transition = dynamic_cast<TransitionScene*>(next);
    Scene* previous = m_runningScene;
    m_runningScene = next;
    // The reference held by m_runningScene; the one for the previous scene is dropped further
    // down.
    next->retain();
    if (transition) {
        // The scene on screen at the start is the one that fades out, whatever the stack
        // holds by then; the transition exits it when it is done.
        transition->takeOver(previous);
    } else if (previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        // A scene covered by pushScene() is still on the stack and will return, so it exits but
        // isn't cleaned up.
        if (!isSceneOnStack(previous))
            previous->cleanup();
    }
    // A scene that left for good is gone before the next one enters, so that the entry (a
    // step screen purges the textures no node uses there) finds its pictures free.
    if (previous)
        previous->release();
    next->onEnter();
    // For a transition, both calls would come too early: observers hear of the change from
    // finishTransition(), with the incoming scene.
    if (!transition) {
        next->onEnterTransitionDidFinish();
        notifySceneChange();
    }
}

// Puts the incoming scene in the transition's place, both on the stack and as the running scene.
// If the transition has been removed from the stack or is no longer running, nothing changes.
void Director::finishTransition(TransitionScene* transition, Scene* inScene) {
    auto slot = std::find(m_sceneStack.begin(), m_sceneStack.end(), transition);
    if (slot == m_sceneStack.end() || m_runningScene != transition || !inScene) {
        logTagged(LogPriority::Warn, "engine", "finishTransition: the transition is not on screen");
        return;
    }
    // One reference for the stack slot and one for m_runningScene, matching the two releases at
    // the end. The transition stays alive through its own exit callbacks because those releases
    // come last.
    inScene->retain();
    *slot = inScene;
    inScene->retain();
    m_runningScene = inScene;
    transition->onExit();
    transition->cleanup();
    notifySceneChange();
    transition->release();  // the stack slot
    transition->release();  // m_runningScene
}

void Director::notifySceneChange() {
    if (m_sceneChangeObserver)
        m_sceneChangeObserver(m_runningScene);
}

bool Director::isSceneOnStack(const Scene* scene) const {
    return std::find(m_sceneStack.begin(), m_sceneStack.end(), scene) != m_sceneStack.end();
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(m_runningScene) != nullptr;
}

// --- Frame loop ----------------------------------------------------------------------------------

void Director::mainLoop(float dt, bool drawFrame) {
    if (m_animating) {
        m_totalTime += dt;
        ++m_totalFrames;
        // Updates run before the switch, so a scene requested by an action or a scheduled callback
        // is drawn in the same frame, and the old scene isn't torn down while its callback is
        // still running.
        m_actionManager->update(dt);
        m_scheduler->update(dt);
        if (m_nextScene)
            setNextScene();
        if (drawFrame)
            drawScene();
    }
    // Also drained while not animating, so that autoreleased objects don't pile up.
    AutoreleasePool::getInstance()->clear();
}

void Director::drawScene() {
    if (m_renderer && m_runningScene)
        m_renderer->renderFrame(m_runningScene);
}

void Director::flushRenderer() {
    if (m_renderer)
        m_renderer->flush();
}

// Ends all scenes at once, without waiting for a frame. The running scene gets its exit callbacks
// first; the others on the stack get only their cleanup.
void Director::reset() {
    if (m_runningScene) {
        m_runningScene->onExitTransitionDidStart();
        m_runningScene->onExit();
        m_runningScene->cleanup();
    }
    std::vector<Scene*> stack;
    // Emptied before the cleanups, so that code they call finds no scenes on the stack.
    stack.swap(m_sceneStack);
    for (Scene* scene : stack) {
        if (scene != m_runningScene)
            scene->cleanup();
        scene->release();
    }
    // The running scene may have left the stack already, in which case this is the reference that
    // kept it alive.
    releaseAndNull(m_runningScene);
    m_nextScene = nullptr;
    m_totalTime = 0.0;
    m_totalFrames = 0;
    m_animating = true;
    AutoreleasePool::getInstance()->clear();
}

}  // namespace engine
